// dashra: the game. Headless for now: --headless runs the start-up and the given number of frames.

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
  std::vector<std::string> usageErrors, startErrors;
  if (!game.Start(options, usageErrors, startErrors)) {
    if (!usageErrors.empty()) return UsageError(usageErrors.front());
    for (auto& e : startErrors) LogError("dashra", e);
    return 1;
  }

  constexpr float kFrame = 1.0f / 60.0f;
  long long frames = 600;
  if (options.frames) frames = *options.frames;
  else if (options.seconds) frames = static_cast<long long>(std::llround(*options.seconds * 60.0));
  for (long long i = 0; i < frames; ++i) game.Frame(kFrame);

  if (!options.reportPath.empty()) {
    std::string error;
    if (!game.Report().Write(options.reportPath, error)) {
      LogError("dashra", error);
      return 1;
    }
  }
  return 0;
}
