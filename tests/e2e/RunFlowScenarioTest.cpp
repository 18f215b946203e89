// Whole runs driven like a player: taps, keys and waiting, in the real game.

#include <gtest/gtest.h>

#include "platform/engine/Text.hpp"
#include "platform/services/LocalAdvertService.hpp"
#include "platform/engine/Time.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

// Modules::timeSaveMe counts the continues taken in the run and sets the price of the next: counts
// 0, 1 and 2 cost 1, 2 and 4 keys. The 20 keys cover all three (7 in total), so no offer is
// refused for want of keys.
TEST(RunFlowScenarioTest, ContinuesCostOneTwoThenFourKeysAndANewRunStartsAtOneAgain) {
  GameHarness game;
  game.Launch();
  Modules::totalKey = 20;
  Modules::bonusFirst = 1;  // the first-game bonus was given long ago
  game.StartRun();
  const int costs[] = {1, 2, 4};
  for (int cost : costs) {
    // Read before the crash, so the difference below covers everything the crash and the continue
    // take from the balance.
    int before = Modules::totalKey;
    game.RunIntoACrash();
    game.WaitForContinueBox();
    game.Tap(game.Find("mesSaveMeBox")->Find("ButtonSaveMe"));
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(before - Modules::totalKey, cost);
    game.Seconds(1);
  }
  EXPECT_EQ(Modules::timeSaveMe, 3);
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));  // give up: results
  ASSERT_TRUE(game.RunUntil([&] { return game.AfterRunScreen() != nullptr; }, 5));
  // The end of a run can bring up an advert, so it has to be over before the results take a tap.
  game.WaitForAdvert();
  Node* results = game.Results();
  ASSERT_NE(results, nullptr);
  game.Tap(results->Find("ButtonPlay"));  // straight into a new run
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10));
  // Play on the results page skips the menu, so this shows that the new run itself clears the
  // count and brings the price back from its raised level to 1.
  EXPECT_EQ(Modules::timeSaveMe, 0);
  EXPECT_EQ(Modules::CostSaveMe(), 1);
}

TEST(RunFlowScenarioTest, TooFewKeysOpenTheNotEnoughKeysBoxAndKeepTheBalance) {
  GameHarness game;
  game.Launch();
  Modules::totalKey = 3;
  Modules::bonusFirst = 1;
  game.StartRun();
  // Set after StartRun, because a new run puts the count back to 0. With 3 keys against a price of
  // 4 the player is one short.
  Modules::timeSaveMe = 2;  // two continues already: the next costs 4
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("ButtonSaveMe"));
  game.Seconds(0.5);
  EXPECT_TRUE(GameHarness::Shown(game.Find("mesNotEnoughKey")));
  EXPECT_EQ(Modules::totalKey, 3);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  Text* need = game.Find("mesNotEnoughKey")->Find("textNeedKeys")->GetComponent<Text>();
  // The box names the full price of the continue, 4, not the single key that is missing.
  EXPECT_EQ(need->text, "NEED KEYS: 4");
}

TEST(RunFlowScenarioTest, LettingTheFirstEverOfferRunOutGivesTheFirstGameBonusThenTheResults) {
  GameHarness game;
  game.Launch();
  ASSERT_EQ(Modules::bonusFirst, 0);
  // Taken before the run, so the exact match with 5000 more below also shows that nothing else has
  // changed the balance by then.
  int coins = Modules::totalCoin;
  game.StartRun();
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Seconds(3.5);  // the offer runs out
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesSaveMeBox")));
  ASSERT_TRUE(GameHarness::Shown(Modules::bonusFirstBox));
  EXPECT_EQ(Modules::totalCoin, coins + 5000);
  EXPECT_NE(std::find(Modules::listSkisUnlock.begin(), Modules::listSkisUnlock.end(), "002"), Modules::listSkisUnlock.end());
  EXPECT_EQ(Modules::bonusFirst, 1);
  // The results wait for the player to close the bonus box; two idle seconds must not bring them
  // up.
  game.Seconds(2);
  EXPECT_EQ(game.AfterRunScreen(), nullptr);
  game.Tap(Modules::bonusFirstBox->Find("ButtonCloseBox"));
  game.Seconds(0.5);
  EXPECT_NE(game.AfterRunScreen(), nullptr);
}

TEST(RunFlowScenarioTest, HomeFromThePauseBoxCreditsTheRunButShowsNoResults) {
  GameHarness game;
  game.Launch();
  game.StartRun();
  game.Seconds(3);
  game.Tap(game.Find("containUIPlay")->Find("ButtonPauseGame"));
  EXPECT_EQ(Time::timeScale, 0);
  // Set while time stands still, so the run cannot add to either value before Home is tapped and
  // the exact sums below hold.
  Modules::coinPlayer = 42;     // what the run collected
  Modules::scorePlayer = 5000;  // above the best score of 100
  int coins = Modules::totalCoin;
  game.Seconds(0.5);
  game.Tap(game.Find("mesPauseGame")->Find("ButtonHome"));
  game.Seconds(1);
  EXPECT_EQ(Modules::totalCoin, coins + 42);
  EXPECT_EQ(Modules::totalScore, 5000);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_EQ(game.AfterRunScreen(), nullptr);
  EXPECT_TRUE(GameHarness::Shown(game.Find("containUIMenu")));
  // The pause left the time scale at 0; going home has to restore it, or the menu would stand
  // still.
  EXPECT_EQ(Time::timeScale, 1);
  game.Seconds(2);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);  // the menu does not start a run by itself
}

TEST(RunFlowScenarioTest, PauseFreezesTheRunAndTheCountdownResumesItAfterThreeSeconds) {
  GameHarness game;
  game.Launch();
  game.StartRun();
  game.Seconds(2);
  game.Key(KeyCode::escape);  // the back key pauses
  ASSERT_TRUE(GameHarness::Shown(game.Find("mesPauseGame")));
  float score = Modules::scorePlayer;
  game.Seconds(2);
  // Exact equality is right for this float: while paused, nothing may be added to it at all.
  EXPECT_EQ(Modules::scorePlayer, score);
  game.Tap(game.Find("mesPauseGame")->Find("ButtonClose"));
  EXPECT_TRUE(GameHarness::Shown(game.Find("mesCountTime")));
  // The countdown has to advance although the time scale is 0. It is checked at 2.5 seconds, still
  // stopped, then given up to 1.5 more, so the run must resume between 2.5 and 4 seconds after the
  // tap.
  game.Seconds(2.5);
  EXPECT_EQ(Time::timeScale, 0);  // 3, 2, 1 ...
  ASSERT_TRUE(game.RunUntil([] { return Time::timeScale == 1; }, 1.5));
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesCountTime")));
  game.Seconds(1);
  EXPECT_GT(Modules::scorePlayer, score);
}

TEST(RunFlowScenarioTest, EveryFourthEndOfARunShowsTheVideoAdvert) {
  GameHarness game;
  game.Launch();
  // With the first-game bonus already given, giving up leads to the results with no bonus box in
  // between.
  Modules::bonusFirst = 1;
  std::vector<int> runTimes;
  std::vector<std::pair<int, int>> shown;  // full-screen adverts and videos after each run
  for (int run = 0; run < 4; ++run) {
    game.StartRun();
    game.RunIntoACrash();
    game.WaitForContinueBox();
    game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
    // Read right after giving up, before the next run can change it: the counter goes 1, 2, 3 and
    // wraps to 0 on the fourth end.
    runTimes.push_back(Modules::runTimeShowInterstitial);
    shown.push_back({game.session->Adverts()->ShownCount("interstitial"), game.session->Adverts()->ShownCount("rewardedVideo")});
    ASSERT_TRUE(game.RunUntil([&] { return game.AfterRunScreen() != nullptr; }, 5));
    game.WaitForAdvert();
    Node* results = game.Results();
    ASSERT_NE(results, nullptr);
    game.Tap(results->Find("ButtonGoHome"));
    game.Seconds(1);
  }
  EXPECT_EQ(runTimes, (std::vector<int>{1, 2, 3, 0}));
  // The counts are running totals. From {3, 0} to {3, 1} the fourth end adds a video and no
  // further full-screen advert, so the video replaces it.
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {3, 1}}));
}

}  // namespace
}  // namespace dashra
