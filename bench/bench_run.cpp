// Whole runs of the real game without drawing: the cost of one frame of a full run (every
// subsystem), the headless frame rate, and how long the bot survives on ten seeds.
// Bars: a frame under 0.25 ms (1.5 % of the 16.7 ms budget); the bot past three minutes of play
// in at least 8 of 10 seeds.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/GameSession.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Log.hpp"
#include "screens/PageMainGame.hpp"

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
  state.counters["framesPerSecond"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRunFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Seconds of play until the first crash, at most `limit`.
double SurvivalSeconds(unsigned long long seed, double limit) {
  BotRun run(seed);
  run.UntilPlaying();
  long long frames = 0;
  while (Modules::statusGame == StatusGame::play || Modules::statusGame == StatusGame::flyScene ||
         Modules::statusGame == StatusGame::bonusEffect) {
    run.session->Frame(kFrame);
    if (++frames >= limit * 60) break;
  }
  return frames / 60.0;
}

}  // namespace
}  // namespace dashra

int main(int argc, char** argv) {
  dashra::SetLogQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double limit = 240;
  int survived = 0;
  std::printf("bot survival (seconds of play until the first crash, at most %.0f):", limit);
  for (unsigned long long seed = 1; seed <= 10; ++seed) {
    double s = dashra::SurvivalSeconds(seed, limit);
    survived += s >= 180;
    std::printf(" %.0f", s);
    std::fflush(stdout);
  }
  std::printf("\nbot survived three minutes in %d of 10 seeds (bar: 8)\n", survived);
  return survived >= 8 ? 0 : 1;
}
