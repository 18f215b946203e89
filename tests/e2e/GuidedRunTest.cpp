// The guided first run of a new player, played with the finger only: four swipes, a double tap
// and, when a head start is owned, its button.

#include <gtest/gtest.h>

#include "platform/engine/Text.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

constexpr const char* kHoverboardHint = "Double tap to\nuse <color=lime>HOVERBOARD</color>";
constexpr const char* kHoverbikeHint = "To use <color=lime>HOVERBIKE</color>\nTap the button with the icon";
constexpr const char* kDone = "Gorgeous moves!\n<color=lime>Let's GO!</color>";

struct GuideCase {
  const char* name;
  int headStartsOwned;
};

class GuidedFirstRun : public ::testing::TestWithParam<GuideCase> {};

TEST_P(GuidedFirstRun, AdvancesThroughItsStepsFromTouchesAlone) {
  GameHarness game;
  game.Launch();
  ASSERT_EQ(Modules::gameGuide, "YES") << "a new profile starts with the guided run";
  Modules::totalHeadStart = GetParam().headStartsOwned;
  Modules::SaveHeadStart();
  game.Tap("ButtonPlay");
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10));
  Node* panel = game.Find("panelGameGuide");
  ASSERT_TRUE(GameHarness::Shown(panel));
  Text* hint = panel->Find("TextGuide")->GetComponent<Text>();
  HeroController* hero = GameHarness::Hero();
  auto settle = [&] { game.Seconds(1.2); };  // the move finishes before the next hint is read

  EXPECT_EQ(hint->text, "Swipe left");
  game.Swipe({-60, 0});
  settle();
  EXPECT_EQ(hero->numberLaneNew, -1);
  EXPECT_EQ(Modules::stepGuide, 1);
  EXPECT_EQ(hint->text, "Swipe right");

  game.Swipe({-60, 0});  // not what the guide asks: the hero stays at the left edge
  settle();
  EXPECT_EQ(hero->numberLaneNew, -1);
  EXPECT_EQ(Modules::stepGuide, 1);

  game.Swipe({60, 0});
  settle();
  EXPECT_EQ(hero->numberLaneNew, 0);
  EXPECT_EQ(hint->text, "Swipe up");

  game.Swipe({0, 60});
  settle();
  EXPECT_EQ(Modules::stepGuide, 3);
  EXPECT_EQ(hint->text, "Swipe down");

  game.Swipe({0, -60});
  settle();
  EXPECT_EQ(Modules::stepGuide, 4);
  EXPECT_EQ(hint->text, kHoverboardHint);

  int boards = Modules::totalSkis;
  game.Tap("TouchArea");
  game.Frames(5);
  game.Tap("TouchArea");
  game.Frames(5);
  EXPECT_EQ(Modules::stepGuide, 5);

  if (GetParam().headStartsOwned == 0) {
    EXPECT_EQ(hint->text, kDone);
    EXPECT_TRUE(Modules::useSkis) << "the double tap calls up a hoverboard";
    EXPECT_EQ(Modules::totalSkis, boards - 1);
  } else {
    EXPECT_EQ(hint->text, kHoverbikeHint);
    EXPECT_EQ(Modules::gameGuide, "YES");
    Node* button = Modules::containButtonBuy->FindChild("headStart");
    ASSERT_NE(button, nullptr) << "the head start button is offered";
    game.Tap(button->Find("Body"));
    game.Frames(5);
    EXPECT_EQ(Modules::stepGuide, 6);
    EXPECT_EQ(hint->text, kDone);
    EXPECT_EQ(Modules::totalHeadStart, GetParam().headStartsOwned - 1);
    EXPECT_TRUE(Modules::useCable) << "the head start carries the hero off";
  }
  EXPECT_EQ(Modules::gameGuide, "NO");
  game.Seconds(1.5);
  EXPECT_FALSE(GameHarness::Shown(panel)) << "the guide goes a moment after its last hint";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);

  // The guided run is done for good: the next launch of this profile starts a plain run.
  game.Quit();
  game.Launch();
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_EQ(Modules::totalHeadStart, std::max(0, GetParam().headStartsOwned - 1));
}

INSTANTIATE_TEST_SUITE_P(, GuidedFirstRun,
                         ::testing::Values(GuideCase{"EndsWithTheHeadStartWhenOneIsOwned", 3},
                                         GuideCase{"EndsWithTheHoverboardWhenNoneIsOwned", 0}),
                         [](const ::testing::TestParamInfo<GuideCase>& info) { return info.param.name; });

}  // namespace
}  // namespace dashra
