// The progress watchdog of the game's frame loop: a run that stands still is reported with what the
// hero was doing, in the report and as a failure of the launch; paused time and moving runs are not.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Time.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

class RunWatchdogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.options.reportPath = game.folder / "report.json";
    game.Launch();
    game.StartRun();
  }
  // Frames with the track held still, as a hero stuck in a stumble would hold it.
  void HoldTrackStill(double seconds) {
    for (int i = 0; i < seconds * 60; ++i) {
      Modules::speedAddMoreUse = 0;
      game.Frames(1);
    }
    Modules::speedAddMoreUse = 1;
  }
  GameHarness game;
};

TEST_F(RunWatchdogTest, ARunStandingStillFiveSecondsFailsWithTheStateTheHeroAndItsLastContacts) {
  game.Key(KeyCode::upArrow);  // a jump and its landing: the hero's latest contact
  ASSERT_TRUE(game.RunUntil([] { return GameHarness::Hero()->statusHero == StatusHero::run; }, 3));
  ::testing::TestPartResultArray failures;
  int beforeFiveSeconds = 0;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    HoldTrackStill(4.9);
    beforeFiveSeconds = failures.size();
    HoldTrackStill(3);
  }
  EXPECT_EQ(beforeFiveSeconds, 0);
  ASSERT_EQ(failures.size(), 1) << "one report per stall";
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("the run stood still"),
            std::string::npos);

  const nlohmann::json& stuck = game.session->Report().stuck;
  ASSERT_FALSE(stuck.is_null());
  EXPECT_EQ(stuck["statusGame"], static_cast<int>(StatusGame::play));
  EXPECT_EQ(stuck["hero"]["statusHero"], static_cast<int>(GameHarness::Hero()->statusHero));
  ASSERT_FALSE(stuck["hero"]["lastContacts"].empty());
  EXPECT_EQ(stuck["hero"]["lastContacts"].back()["event"], "bottom") << "the landing";

  // The launch fails, and the report says why.
  std::vector<std::string> errors;
  EXPECT_FALSE(game.session->Finish(errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("stood still"), std::string::npos);
  std::ifstream in(game.folder / "report.json");
  EXPECT_EQ(nlohmann::json::parse(in)["stuck"], stuck);
}

TEST_F(RunWatchdogTest, PausedTimeIsNotStandingStill) {
  Time::timeScale = 0;
  game.Seconds(10);
  Time::timeScale = 1;
  game.Seconds(6);
  EXPECT_TRUE(game.session->Report().stuck.is_null());
  std::vector<std::string> errors;
  EXPECT_TRUE(game.session->Finish(errors)) << errors.front();
}

}  // namespace
}  // namespace dashra
