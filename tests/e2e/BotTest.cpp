// The autopilot playing the real game through the screen and the keys.

#include <gtest/gtest.h>

#include "support/GameHarness.hpp"

namespace dashra {
namespace {

// Seconds of play until the first crash, at most `limit`.
double PlayUntilCrash(GameHarness& game, double limit) {
  int frames = 0;
  while (Modules::statusGame == StatusGame::play || Modules::statusGame == StatusGame::flyScene ||
         Modules::statusGame == StatusGame::bonusEffect) {
    game.Frames(1);
    if (++frames >= limit * 60) break;
  }
  return frames / 60.0;
}

class BotSurvival : public ::testing::TestWithParam<unsigned long long> {};

TEST_P(BotSurvival, ThreeMinutesPastTheGuidedRun) {
  GameHarness game(GetParam());
  game.options.bot = true;
  game.Launch();
  Modules::gameGuide = "NO";  // a player who has done the guided run
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 20)) << "the bot did not start";
  double survived = PlayUntilCrash(game, 180);
  EXPECT_GE(survived, 180) << "crashed after " << survived << " s";
  EXPECT_GT(Modules::scorePlayer, 1000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotSurvival, ::testing::Values(1ULL, 5ULL));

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
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10)) << "no continue taken";
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::timeSaveMe, 1);
  game.Seconds(1);
  GameHarness::Hero()->ColliderWithBarrier(TypeFalling::back);
  ASSERT_TRUE(game.RunUntil([&] { return game.AfterRunScreen() != nullptr; }, 10)) << "the bot did not decline";
  EXPECT_EQ(Modules::totalKey, 0);
}

}  // namespace
}  // namespace dashra
