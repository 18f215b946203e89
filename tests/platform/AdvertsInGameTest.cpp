// The adverts as the player meets them in the game: the covering overlay with its countdown and
// close button, a rewarded video closed early, and the game played with adverts turned off.

#include <gtest/gtest.h>

#include "platform/ADSController.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/LocalAdvertService.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

// From the menu through a run that crashes and is given up, to the end-of-run advert.
void PlayARunAndGiveUp(GameHarness& game) {
  Modules::bonusFirst = 1;  // the first-game bonus was given long ago
  game.StartRun();
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
}

std::string AdvertLabel(GameHarness& game) {
  return game.Find("AdvertText")->GetComponent<Text>()->text;
}

TEST(AdvertsInGameTest, TheAdvertAfterARunCountsDownAndItsCloseButtonEndsItEarly) {
  GameHarness game;
  game.options.settings.push_back("advertShowSeconds=5");
  game.Launch();
  PlayARunAndGiveUp(game);
  ASSERT_TRUE(game.RunUntil([&] { return GameHarness::Shown(game.Find("AdvertPanel")); }, 10));
  EXPECT_EQ(AdvertLabel(game), "Advert\n5");
  game.Seconds(2);
  EXPECT_EQ(AdvertLabel(game), "Advert\n3");
  ASSERT_TRUE(GameHarness::Shown(game.Find("AdvertClose")));
  game.Tap("AdvertClose");
  EXPECT_FALSE(GameHarness::Shown(game.Find("AdvertPanel")));
  EXPECT_EQ(game.session->Adverts()->Showing(), "");
  ASSERT_TRUE(game.RunUntil([&] { return game.AfterRunScreen() != nullptr; }, 5));
}

TEST(AdvertsInGameTest, ARewardedVideoClosedEarlyPaysNothingAndOneWatchedToTheEndPays) {
  struct Case {
    bool closeEarly;
    std::vector<bool> answers;
  };
  for (const Case& c : {Case{true, {false}}, Case{false, {false, true}}}) {
    SCOPED_TRACE(c.closeEarly ? "closed early" : "watched");
    GameHarness game;
    game.Launch();
    std::vector<bool> answers;
    // What a reward box does when its offer is pressed.
    ADSController::Instance->RequestRewardBasedVideo(true, [&](bool paid) { answers.push_back(paid); });
    ASSERT_TRUE(game.RunUntil([&] { return GameHarness::Shown(game.Find("AdvertPanel")); }, 5));
    game.Seconds(1);
    if (c.closeEarly) game.Tap("AdvertClose");
    ASSERT_TRUE(game.RunUntil([&] { return !GameHarness::Shown(game.Find("AdvertPanel")); }, 5));
    game.Seconds(1);
    EXPECT_EQ(answers, c.answers);
  }
}

TEST(AdvertsInGameTest, WithAdvertsOffTheRewardedOffersAreDisabledAndARunEndsWithoutAnAdvert) {
  struct Case {
    bool advertsOn;
    bool offerEnabled;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.advertsOn ? "adverts on" : "adverts off");
    GameHarness game;
    game.options.settings.push_back(std::string("advertsEnabled=") + (c.advertsOn ? "true" : "false"));
    game.Launch();
    game.Tap("ButtonKeyMenu");
    game.Seconds(0.5);
    Node* offer = game.Find("getKeysBox")->Find("ButtonViewAds");
    Button* button = offer->GetComponent<Button>();
    // The key box enables its offer when a reward may be earned.
    int pressed = 0;
    button->interactable = true;
    button->AddListener([&] { ++pressed; });
    game.Frames(1);
    EXPECT_EQ(button->interactable, c.offerEnabled);
    EXPECT_EQ(button->CurrentTint() == button->disabledColor, !c.offerEnabled);  // it looks disabled
    game.Tap(offer);
    EXPECT_EQ(pressed, c.offerEnabled ? 1 : 0);
    game.Tap(game.Find("getKeysBox")->Find("ButtonClose"));
    game.Seconds(0.5);

    PlayARunAndGiveUp(game);
    bool advertShown = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
          advertShown = advertShown || GameHarness::Shown(game.Find("AdvertPanel"));
          return game.AfterRunScreen() != nullptr && !GameHarness::Shown(game.Find("AdvertPanel"));
        },
        10));
    EXPECT_EQ(advertShown, c.advertsOn);
  }
}

}  // namespace
}  // namespace dashra
