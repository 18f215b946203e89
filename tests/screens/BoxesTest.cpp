// The main page's boxes as a player meets them in the real game: every box that opens also closes,
// with its close button and with the back key; a box takes one answer per opening, and none while
// it closes; every button shown either does something or looks disabled.

#include <gtest/gtest.h>

#include "app/SceneWiring.hpp"
#include "core/MessageBox.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "support/GameHarness.hpp"
#include "world/TerrainController.hpp"

namespace dashra {
namespace {

// A box is checked only after this wait, because it still counts as shown while its closing
// animation runs.
constexpr double kBoxAnimation = 0.4;  // seconds: longer than the opening and the closing pop

// One row of the table below. The opener and the box are looked up by name in the whole game, but
// the close button only inside its box, since six of the boxes call theirs "ButtonClose".
struct MenuBox {
  const char* opener;  // the menu button that opens it
  const char* box;
  const char* close;  // its close button
};
// Each row becomes a test of its own. The box name is also the test's name, so it must be unique
// and hold only letters, digits and underscores, as GoogleTest requires.
const MenuBox kMenuBoxes[] = {
    {"ButtonSetting", "mesSetting", "ButtonCloseMessage"},
    {"ButtonSkisMenu", "getSkisBox", "ButtonClose"},
    {"ButtonKeyMenu", "getKeysBox", "ButtonClose"},
    {"ButtonMissions", "missionsBox", "ButtonClose"},
    {"ButtonChallenge", "challengeBox", "ButtonClose"},
    {"ButtonOnline", "findOpponentsBox", "ButtonCloseBox"},
    {"ButtonShareFacebook", "shareFBBox", "ButtonClose"},
    {"ButtonInviteFacebook", "inviteFBBox", "ButtonClose"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of MenuBox.
// Without it a failure would print the row as raw bytes.
void PrintTo(const MenuBox& c, std::ostream* os) {
  *os << c.box;
}

class MenuBoxTest : public ::testing::TestWithParam<MenuBox> {};

// Opens the same box twice in one game, first closing it with its button and then with the back
// key, so the second round also shows that a closed box can be opened again.
TEST_P(MenuBoxTest, ClosesWithItsCloseButtonAndWithTheBackKeyAndTheMenuWorksAgain) {
  const MenuBox& c = GetParam();
  GameHarness game;
  game.Launch();
  Node* box = game.Find(c.box);
  ASSERT_NE(box, nullptr);
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "close button");
    game.Tap(c.opener);
    game.Seconds(kBoxAnimation);
    ASSERT_TRUE(GameHarness::Shown(box));
    if (backKey)
      game.Key(KeyCode::escape);
    else
      game.Tap(box->Find(c.close));
    game.Seconds(kBoxAnimation);
    EXPECT_FALSE(GameHarness::Shown(box));
    // A box may be gone from view and still be counted as open by the page, which would keep the
    // menu blocked; so both are checked.
    EXPECT_TRUE(PageMainGame::Instance->CheckNoMessageShow());
  }
  // Nothing is left in the way of the menu: the back key opens the settings, a tap starts a run.
  game.Key(KeyCode::escape);
  game.Seconds(kBoxAnimation);
  EXPECT_TRUE(GameHarness::Shown(game.Find("mesSetting")));
  game.Key(KeyCode::escape);
  game.Seconds(kBoxAnimation);
  // The last proof that the menu is free: a run can be started after all the opening and closing.
  game.StartRun();
}

INSTANTIATE_TEST_SUITE_P(Boxes, MenuBoxTest, ::testing::ValuesIn(kMenuBoxes),
                         [](const auto& info) { return std::string(info.param.box); });

TEST(BoxesTest, TheBackKeyDuringThePlayAnimationOpensNoSettingsOverTheRunToCome) {
  GameHarness game;
  game.Launch();
  Modules::gameGuide = "NO";
  game.Tap("ButtonPlay");
  // The key press below has to fall between the tap on Play and the start of the run, while the
  // state is still that of the menu. If the run began at once, the test would check nothing.
  ASSERT_EQ(Modules::statusGame, StatusGame::menu) << "the play animation runs first";
  game.Key(KeyCode::escape);
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10));
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesSetting")));
}

TEST(BoxesTest, EveryButtonOfThePageAnswersOrIsShownDisabled) {
  GameHarness game;
  game.Launch();
  std::vector<std::string> dead;
  // A button is dead if it has no click handler and still reports itself as interactable. Those
  // with a ButtonItemBuy are left out. The paths are collected first, so that one failure names
  // every dead button.
  for (Button* button : Scene::Current()->Root().GetComponentsInChildren<Button>(true))
    if (button->onClick.empty() && button->IsInteractable() &&
        !button->GetNode().GetComponent<ButtonItemBuy>())
      dead.push_back(button->GetNode().Path());
  EXPECT_EQ(dead, std::vector<std::string>{}) << "buttons that look pressable and do nothing";
}

TEST(BoxesTest, TheBackKeyResumesFromThePauseBoxAndTheTimeKeyCannotRunTheGameUnderABox) {
  GameHarness game;
  game.Launch();
  game.StartRun();
  game.Seconds(1);
  game.Tap(game.Find("containUIPlay")->Find("ButtonPauseGame"));
  game.Seconds(kBoxAnimation);
  // Taken while the game is paused, so an equal score a second later shows that the run stood
  // still under the box.
  const float score = Modules::scorePlayer;
  game.Key(KeyCode::c);
  game.Seconds(1);
  // The harness's time goes on while the game's is stopped: a second has passed here and the time
  // scale must still be 0.
  EXPECT_EQ(Time::timeScale, 0) << "the time key ran the game under the pause box";
  EXPECT_EQ(Modules::scorePlayer, score);
  game.Key(KeyCode::escape);  // resume: the countdown starts
  game.Seconds(kBoxAnimation);
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesPauseGame")));
  ASSERT_TRUE(GameHarness::Shown(game.Find("mesCountTime")));
  game.Key(KeyCode::c);  // nor does it cut the countdown short
  game.Key(KeyCode::escape);
  // The run must stay stopped during the countdown, whichever of the two keys is pressed; only the
  // end of the countdown sets the scale back to 1, which the next line gives 4 s.
  EXPECT_EQ(Time::timeScale, 0);
  ASSERT_TRUE(game.RunUntil([] { return Time::timeScale == 1; }, 4));
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesCountTime")));
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST(BoxesTest, ADoubleTapOnHomeInThePauseBoxGoesHomeAndStartsNoRun) {
  GameHarness game;
  game.options.settings.push_back("advertFillRate=0");  // no advert covers the menu afterwards
  game.Launch();
  game.StartRun();
  game.Seconds(1);
  game.Tap(game.Find("containUIPlay")->Find("ButtonPauseGame"));
  game.Seconds(kBoxAnimation);
  Node* home = game.Find("mesPauseGame")->Find("ButtonHome");
  // The point is taken once, before the first tap. The second tap must hit the same place on the
  // screen, whatever lies there once the box has begun to close.
  const Vector2 p = GameHarness::TouchPoint(*home);
  // The events are queued by hand, one frame each for down and up, so the second tap starts two
  // frames after the first, while the box is still closing.
  for (int tap = 0; tap < 2; ++tap) {
    Input::Queue(InputEvent::PointerDown(p));
    game.Frames(1);
    Input::Queue(InputEvent::PointerUp(p));
    game.Frames(1);
  }
  // A run begun by mistake would not show at once, because the play animation comes before the
  // change of state. The wait gives it time to appear.
  game.Seconds(2);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "the second tap started a run from the menu below";
  EXPECT_TRUE(GameHarness::Shown(game.Find("containUIMenu")));
}

TEST(BoxesTest, APauseAfterACrashIsRefusedAndTheContinueOfferComesAsUsual) {
  GameHarness game;
  game.Launch();
  // With the first-game bonus marked as given, declining the offer leads straight to the page
  // after the run and not to the bonus box.
  Modules::bonusFirst = 1;
  game.StartRun();
  game.RunIntoACrash();
  game.Tap(game.Find("containUIPlay")->Find("ButtonPauseGame"));
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesPauseGame")));
  // The refusal must leave time running: the continue box comes only after the crash has played
  // out, and a stopped clock would hold it back.
  EXPECT_EQ(Time::timeScale, 1);
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
  game.Seconds(kBoxAnimation);
  ASSERT_NE(game.AfterRunScreen(), nullptr);
  EXPECT_TRUE(PageMainGame::Instance->CheckNoMessageShow()) << "a box stayed open over the results";
}

TEST(BoxesTest, ATapOutsideTheClosingContinueBoxDoesNotEndTheRunJustPaidFor) {
  GameHarness game;
  game.Launch();
  ASSERT_EQ(Modules::bonusFirst, 0);  // declining now would also bring the first-game bonus
  // More than enough for the offer, so the tap on the button pays and does not lead to the box for
  // too few keys.
  Modules::totalKey = 5;
  game.StartRun();
  game.RunIntoACrash();
  game.WaitForContinueBox();
  Node* box = game.Find("mesSaveMeBox");
  // Read just before paying, so the check below measures the price of the continue alone: from 5
  // keys to 4.
  const int keys = Modules::totalKey;
  game.Tap(box->Find("ButtonSaveMe"));
  ASSERT_TRUE(GameHarness::Shown(box)) << "the box closes with its animation";
  // Lands while the box is still shown but already answered. On an open box the same tap declines
  // the offer and ends the run.
  game.Tap(box->Find("PanelOutside"));
  game.Seconds(1);
  // The remaining checks go through what a decline would have caused: the run ended, the bonus box
  // shown, the bonus marked as given, or a page after the run.
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::totalKey, keys - 1);
  EXPECT_FALSE(GameHarness::Shown(Modules::bonusFirstBox));
  EXPECT_EQ(Modules::bonusFirst, 0);
  EXPECT_EQ(game.AfterRunScreen(), nullptr);
  EXPECT_TRUE(GameHarness::Shown(Modules::containMainGame));
}

TEST(BoxesTest, ADoubleTapOnTheFirstGameBonusEndsTheRunOnceOnOneScreen) {
  GameHarness game;
  game.options.settings.push_back("advertFillRate=0");  // no advert covers the second tap
  game.Launch();
  const int coins = Modules::totalCoin;
  game.StartRun();
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
  ASSERT_TRUE(GameHarness::Shown(Modules::bonusFirstBox));
  game.Seconds(kBoxAnimation);
  // Set after the crash, so nothing the run itself collected can blur the sum checked at the end.
  Modules::coinPlayer = 25;     // what the run collected
  Modules::scorePlayer = 5000;  // a new best: the results come on the new-best page
  Node* close = Modules::bonusFirstBox->Find("ButtonCloseBox");
  game.Tap(close);
  // The second tap comes while the box is closing from the first and must not count as another
  // answer.
  game.Tap(close);
  game.Seconds(kBoxAnimation);
  EXPECT_FALSE(GameHarness::Shown(Modules::bonusFirstBox));
  // The amounts must be added once: a player who had 100 coins ends with 5125. Ending the run
  // twice would add to the total again.
  EXPECT_EQ(Modules::totalCoin, coins + 5000 + 25);
  // Counts the ends of runs towards the advert between screens, so a run ended twice would show
  // here as 2.
  EXPECT_EQ(Modules::runTimeShowInterstitial, 1);
  EXPECT_EQ(GameHarness::ShownScreens().size(), 1u);
}

TEST(BoxesTest, TheBackKeyGivesUpOverTheNotEnoughKeysBoxAndClosesTheBonusBox) {
  GameHarness game;
  game.Launch();
  // Without keys the continue button leads to the "not enough keys" box, which is the one the back
  // key is to close.
  Modules::totalKey = 0;
  game.StartRun();
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Key(KeyCode::escape);  // over the continue box the back key does nothing
  // Being shown is not enough here, since a closing box is shown too. The box must still accept an
  // answer, or the tap on the next line would be lost.
  EXPECT_TRUE(MessageBox::TakesAnswers(game.Find("mesSaveMeBox")));
  game.Tap(game.Find("mesSaveMeBox")->Find("ButtonSaveMe"));
  game.Seconds(kBoxAnimation);
  ASSERT_TRUE(GameHarness::Shown(game.Find("mesNotEnoughKey")));
  game.Key(KeyCode::escape);
  game.Seconds(kBoxAnimation);
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesNotEnoughKey")));
  // Giving up on the keys box declines the offer as well. The bonus comes up because this test,
  // unlike its neighbours, leaves bonusFirst unset.
  ASSERT_TRUE(GameHarness::Shown(Modules::bonusFirstBox));
  game.Key(KeyCode::escape);
  game.Seconds(kBoxAnimation);
  EXPECT_FALSE(GameHarness::Shown(Modules::bonusFirstBox));
  EXPECT_NE(game.AfterRunScreen(), nullptr);
}

TEST(BoxesTest, TheBackKeyOnTheResultsGoesHomeToTheMenuAndNoFurther) {
  GameHarness game;
  game.Launch();
  Modules::bonusFirst = 1;
  game.StartRun();
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
  ASSERT_TRUE(game.RunUntil([&] { return game.AfterRunScreen() != nullptr; }, 5));
  game.WaitForAdvert();
  // Results takes the game past the new-best page if that came first, so the back key below is
  // pressed on the results themselves.
  ASSERT_NE(game.Results(), nullptr);  // past a new best
  game.Key(KeyCode::escape);
  game.Seconds(kBoxAnimation);
  // Exactly one screen may be left: the list would also show a results page that stayed open under
  // the menu.
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containMainGame});
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_TRUE(PageMainGame::Instance->CheckNoMessageShow())
      << "the same key press also opened a box on the menu";
}

TEST(BoxesTest, TheScoreBoosterButtonNeverShowsTheHeadStartsPadlock) {
  GameHarness game;
  game.Launch();
  // One of each in stock, so that both buttons are offered during the run.
  Modules::totalHeadStart = 1;
  Modules::totalScoreBooster = 1;
  game.StartRun();
  // The padlock has two parts, the image and its first child, and counts as shown only with both
  // on.
  auto lockShown = [](const char* button) {
    Node* lock = Modules::containButtonBuy->Find(button)->Find("IconLock");
    return lock->GetComponent<Image>()->Enabled() && lock->Child(0)->ActiveSelf();
  };
  ASSERT_NE(Modules::containButtonBuy->Find("scoreBooster"), nullptr);
  // Looks 20 times over 2 s, because a padlock that flickers on for a moment would escape a single
  // look. The head start's own lock is checked along with it and must follow allowUseHoverbike, so
  // the lambda is known to read real locks.
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(lockShown("scoreBooster"));
    EXPECT_EQ(lockShown("headStart"), !Modules::allowUseHoverbike);
    game.Seconds(0.1);
  }
}

TEST(BoxesTest, TheMenuCountersShowTheStocksAtOnce) {
  GameHarness game;
  game.Launch();  // the menu is up, well before the counters' first two-second pass
  // No time may be let pass between the launch and these lines: after the counters' first pass the
  // texts would be right even if the menu had opened with old ones.
  EXPECT_EQ(game.Find("textSkis")->GetComponent<Text>()->text, std::to_string(Modules::totalSkis));
  EXPECT_EQ(game.Find("textKey")->GetComponent<Text>()->text, std::to_string(Modules::totalKey));
}

TEST(BoxesTest, TearingTheGameDownLeavesNoHookPointingIntoIt) {
  GameHarness game;
  game.Launch();
  // First makes sure that the hooks were set at all; otherwise finding them empty after Quit would
  // prove nothing.
  EXPECT_TRUE(Modules::hooks.resetMainPage && Modules::hooks.reCreateButtonItemBuys &&
              Modules::hooks.restartChaser && Modules::hooks.resetAllItems &&
              HeroController::hooks.handleGameOver && TerrainController::showMessageBonusRoad);
  game.Quit();
  // These hooks are static and outlive the game, so one left set would call into objects already
  // destroyed, for instance when the next test launches its own game.
  EXPECT_FALSE(Modules::hooks.resetMainPage || Modules::hooks.reCreateButtonItemBuys ||
               Modules::hooks.restartChaser || Modules::hooks.showMissionsChallenge ||
               Modules::hooks.resetAllItems);
  EXPECT_FALSE(HeroController::hooks.handleGameOver || HeroController::hooks.startShowSaveMe ||
               HeroController::hooks.playMusic || HeroController::hooks.removeFixedShadow);
  EXPECT_FALSE(TerrainController::showMessageBonusRoad);
}

}  // namespace
}  // namespace dashra
