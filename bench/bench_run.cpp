// Whole runs of the real game without drawing: the cost of one frame of a full run (every
// subsystem), the headless frame rate, and the bot sweep's survival: 64 generated seeds of fifteen
// minutes each (the sweep of make test), each its own headless game, as many at once as there are
// cores, and how long the bot plays before its first crash.
// Bars: a frame under 0.25 ms (1.5 % of the 16.7 ms budget); three quarters of the sweep's runs past
// three minutes of play; no run flagged by the progress watchdog.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameSession.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Log.hpp"
#include "screens/PageMainGame.hpp"
#include "support/BotSweep.hpp"

namespace dashra {
namespace {

constexpr float kFrame = 1.0f / 60;

// A bot-played session on a throw-away profile, past the guided run.
struct BotRun {
  std::string folder;
  std::unique_ptr<GameSession> session;

  explicit BotRun(unsigned long long seed) {
    char pattern[] = "/tmp/dashra-bench-run-XXXXXX";
    folder = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    CommandLine options;
    options.headless = true;
    options.bot = true;
    options.seed = seed;
    options.clock = "2026-12-23T10:00:00";
    session = std::make_unique<GameSession>();
    std::vector<std::string> usage, errors;
    if (!session->Start(options, usage, errors)) std::abort();
    for (int i = 0; i < 600 && !PageMainGame::Instance; ++i) session->Frame(kFrame);
    Modules::gameGuide = "NO";  // a player who has played before
  }
  ~BotRun() {
    session.reset();
    std::filesystem::remove_all(folder);
  }
  // Plays until the run is under way.
  void UntilPlaying() {
    for (int i = 0; i < 1200 && Modules::statusGame != StatusGame::play; ++i) session->Frame(kFrame);
  }
};

void BM_FullRunFrame(benchmark::State& state) {
  BotRun run(3);
  run.UntilPlaying();
  for (auto _ : state) {
    run.session->Frame(kFrame);
    if (Modules::statusGame != StatusGame::play) {
      state.PauseTiming();
      run.UntilPlaying();
      state.ResumeTiming();
    }
  }
  state.counters["framesPerSecond"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRunFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace dashra

int main(int argc, char** argv) {
  dashra::SetLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  using dashra::BotSweep;
  char pattern[] = "/tmp/dashra-bench-sweep-XXXXXX";
  std::string folder = mkdtemp(pattern);
  unsigned parallel = BotSweep::Parallel();
  auto begin = std::chrono::steady_clock::now();
  std::vector<BotSweep::Run> runs =
      BotSweep::Play(DASHRA_BINARY_DIR "/dashra", BotSweep::Seeds(BotSweep::kRuns, BotSweep::kBase),
                     BotSweep::kSeconds, parallel, folder);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::filesystem::remove_all(folder);

  std::vector<double> firstCrash;  // seconds of play; a run that never crashed counts its whole play
  int flagged = 0, failed = 0, neverCrashed = 0;
  for (const BotSweep::Run& run : runs) {
    const nlohmann::json& r = run.report;
    if (run.exitCode != 0 || r.is_null()) ++failed;
    if (r.is_null()) continue;
    flagged += !r["stuck"].is_null();
    if (r["firstCrashSeconds"].is_null()) {
      ++neverCrashed;
      firstCrash.push_back(r["playSeconds"].get<double>());
    } else {
      firstCrash.push_back(r["firstCrashSeconds"].get<double>());
    }
  }
  std::sort(firstCrash.begin(), firstCrash.end());
  auto past = [&](double minutes) {
    return std::count_if(firstCrash.begin(), firstCrash.end(), [&](double s) { return s >= minutes * 60; });
  };
  std::printf("bot sweep: %zu runs of %.0f minutes (seeds from %llu), %u at a time, %.1f s\n", runs.size(),
              BotSweep::kSeconds / 60, BotSweep::kBase, parallel, wall);
  if (!firstCrash.empty())
    std::printf(
        "seconds of play before the first crash: min %.0f, median %.0f, max %.0f\n", firstCrash.front(),
        firstCrash[firstCrash.size() / 2], firstCrash.back());
  // A run that never crashed also spent some of its fifteen minutes in the menu: it is counted
  // apart, not as past 15 minutes of play.
  std::printf("runs past 3 / 5 / 10 minutes of play: %td / %td / %td of %zu (bar: %zu past 3); never crashed: %d\n",
              past(3), past(5), past(10), runs.size(), runs.size() * 3 / 4, neverCrashed);
  std::printf("runs the watchdog flagged: %d (bar: 0); runs that failed: %d\n", flagged, failed);
  bool ok = flagged == 0 && failed == 0 && past(3) >= static_cast<std::ptrdiff_t>(runs.size() * 3 / 4);
  return ok ? 0 : 1;
}
