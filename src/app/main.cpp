// dashra: the game. Headless for now: --headless runs the start-up and the given number of frames.

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/CommandLine.hpp"
#include "app/HeadlessGame.hpp"
#include "platform/engine/Log.hpp"

using namespace dashra;

namespace {
int UsageError(const std::string& reason) {
  std::fprintf(stderr, "dashra: %s\n%s", reason.c_str(), CommandLine::Usage().c_str());
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  if (auto error = CommandLine::Parse(argc, argv, options)) return UsageError(*error);
  if (options.help) {
    std::fputs(CommandLine::Usage().c_str(), stdout);
    return 0;
  }

  HeadlessGame game;
  std::vector<std::string> usageErrors, errors;
  if (!game.Start(options, usageErrors, errors)) {
    if (!usageErrors.empty()) return UsageError(usageErrors.front());
    for (auto& e : errors) LogError("dashra", e);
    return 1;
  }

  constexpr float kFrame = 1.0f / 60.0f;
  long long frames = 600;
  if (options.frames) frames = *options.frames;
  else if (options.seconds) frames = std::llround(*options.seconds * 60.0);
  else if (!options.replayPath.empty()) frames = game.ReplayFrames();

  auto begin = std::chrono::steady_clock::now();
  for (long long i = 0; i < frames; ++i) game.Frame(kFrame);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  if (options.timedemo)
    std::printf("timedemo: %lld frames in %.3f s: %.0f frames per second\n", frames, elapsed,
                elapsed > 0 ? frames / elapsed : 0.0);

  if (!game.Finish(errors)) {
    for (auto& e : errors) LogError("dashra", e);
    return 1;
  }
  return 0;
}
