// A profile whose balances stand at (or were edited past) the int limits: the game loads it, plays
// a run to its end with the first-game bonus and keeps every balance at its largest value.

#include <gtest/gtest.h>

#include <climits>

#include "core/GameServices.hpp"
#include "platform/services/PreferencesStore.hpp"
#include "progression/SaveLoadData.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

TEST(ProfileAtTheLimitsTest, ARunCreditsBalancesAtTheIntLimitWithoutOverflow) {
  GameHarness game;
  game.Launch();
  // Written under this device's key, as a long-lived profile (or an edited one) would hold them.
  for (const auto& [key, value] : {std::pair{"SaveCoin", "2147483647"},
                                   {"SaveKey", "2147483647"},
                                   {"SaveSkis", "2147483648"},
                                   {"SaveHeadStart", "2147483647"},
                                   {"SaveScoreBooster", "2147483647"},
                                   {"SaveSensitivity", "2147483648"},
                                   {"SaveScore", "2147483647"},
                                   {"SaveBonusWinFirst", "0;0;2147483647"}})
    SaveLoadData::SaveData(key, value, true);
  GameServices::store->SetInt("SaveTotalUseGame", INT_MAX);
  ASSERT_TRUE(GameServices::store->Save());
  game.Quit();

  game.Launch();
  EXPECT_EQ(Modules::totalUseGame, 1000);
  EXPECT_EQ(Modules::totalCoin, INT_MAX);
  EXPECT_EQ(Modules::totalSkis, Modules::maxStoredHoverboards);
  EXPECT_EQ(Modules::totalHeadStart, Modules::maxStoredHeadStarts);
  EXPECT_EQ(Modules::totalScoreBooster, Modules::maxScorebooster);
  EXPECT_EQ(Modules::valueSensitivity, 100);
  game.StartRun();
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Seconds(3.5);  // the offer runs out: the first-game bonus adds its coins
  ASSERT_TRUE(GameHarness::Shown(Modules::bonusFirstBox));
  EXPECT_EQ(Modules::totalCoin, INT_MAX);
  game.Tap(Modules::bonusFirstBox->Find("ButtonCloseBox"));  // the run's own coins are added too
  ASSERT_TRUE(game.RunUntil([&] { return game.AfterRunScreen() != nullptr; }, 5));
  EXPECT_EQ(Modules::totalCoin, INT_MAX);
  EXPECT_EQ(Modules::totalKey, INT_MAX);
  game.Quit();

  game.Launch();
  EXPECT_EQ(Modules::totalCoin, INT_MAX);
  EXPECT_EQ(Modules::totalKey, INT_MAX);
  EXPECT_EQ(Modules::bonusFirst, 1);
  EXPECT_EQ(Modules::totalWin, INT_MAX);
}

}  // namespace
}  // namespace dashra
