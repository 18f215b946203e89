// The autopilot playing the real game through the screen and the keys: a sweep of long runs, each
// its own headless game with the progress watchdog armed, and the continue offer.

#include <gtest/gtest.h>
#include <stdlib.h>

#include "support/BotSweep.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

constexpr size_t kSweepRuns = BotSweep::kRuns;
constexpr double kSweepSeconds = BotSweep::kSeconds;

// DASHRA_SWEEP_BASE plays another list of seeds.
unsigned long long SweepBase() {
  const char* base = getenv("DASHRA_SWEEP_BASE");
  return base ? std::strtoull(base, nullptr, 10) : BotSweep::kBase;
}

std::string Tail(const std::string& text) {
  return text.size() > 2000 ? "..." + text.substr(text.size() - 2000) : text;
}

// Every run keeps going for its fifteen minutes: the watchdog flags none, the bot keeps starting
// runs and playing them, and its play is good enough to show the run: it survives three minutes
// in most runs (the guided first run included) and beats 1000 points.
TEST(BotSweep, SixtyFourRunsOfFifteenMinutesNeverStandStill) {
  testing::TempFolder folder;
  std::vector<BotSweep::Run> runs =
      BotSweep::Play(DASHRA_BINARY_DIR "/dashra", BotSweep::Seeds(kSweepRuns, SweepBase()), kSweepSeconds,
                     BotSweep::Parallel(), folder.Path());
  ASSERT_EQ(runs.size(), kSweepRuns);
  int survivedThreeMinutes = 0;
  for (const BotSweep::Run& run : runs) {
    SCOPED_TRACE("seed " + std::to_string(run.seed));
    EXPECT_EQ(run.exitCode, 0) << Tail(run.output);
    if (run.report.is_null()) {
      ADD_FAILURE() << "no report";
      continue;
    }
    const nlohmann::json& r = run.report;
    EXPECT_TRUE(r["stuck"].is_null()) << r["stuck"].dump();
    EXPECT_GE(r["runsStarted"].get<int>(), 1);
    EXPECT_GE(r["playSeconds"].get<double>(), 0.9 * kSweepSeconds) << "the bot kept playing";
    double best = std::max(r["profile"]["totalScore"].get<double>(), r["run"]["scorePlayer"].get<double>());
    EXPECT_GT(best, 1000);
    survivedThreeMinutes += r["firstCrashSeconds"].is_null() || r["firstCrashSeconds"].get<double>() >= 180;
  }
  EXPECT_GE(survivedThreeMinutes, static_cast<int>(kSweepRuns * 3 / 4)) << "runs past three minutes";
}

TEST(BotTest, TakesTheContinueOfferWhenItHasKeysAndDeclinesWithout) {
  GameHarness game(2);
  game.options.bot = true;
  game.Launch();
  Modules::gameGuide = "NO";
  Modules::bonusFirst = 1;
  Modules::totalKey = 1;
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 20));
  // A crash the bot cannot avoid: the hero runs into the chaser's hands.
  GameHarness::Hero()->ColliderWithBarrier(TypeFalling::back);
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10))
      << "no continue taken";
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::timeSaveMe, 1);
  game.Seconds(1);
  GameHarness::Hero()->ColliderWithBarrier(TypeFalling::back);
  ASSERT_TRUE(game.RunUntil([&] { return game.AfterRunScreen() != nullptr; }, 10))
      << "the bot did not decline";
  EXPECT_EQ(Modules::totalKey, 0);
}

}  // namespace
}  // namespace dashra
