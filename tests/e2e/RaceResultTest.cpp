// The race result on the race view panel: the first result of a race is the one shown, wins count
// towards the milestones up to 100, and the result box's OK goes back to the menu.

#include "core/Modules.hpp"
#include "online/NetworkMagnager.hpp"
#include "online/RunEffectViewEnemy.hpp"
#include "platform/engine/Text.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

class RaceResultTest : public ::testing::Test {
 protected:
  // A race under way: the run plays and the race view panel is up.
  RunEffectViewEnemy* RaceUnderWay() {
    game.Launch();
    game.StartRun();
    Modules::startViewOnline = true;
    Node* panel = game.Find("panelViewEnemy");
    panel->SetActive(true);
    auto* view = panel->GetComponent<RunEffectViewEnemy>();
    view->ResetView();
    game.Frames(2);
    return view;
  }
  static std::string Message() {
    Text* t = Modules::panelViewEnemy->FindChild("textMessage")->GetComponent<Text>();
    return t->text;
  }
  GameHarness game;
};

TEST_F(RaceResultTest, OnlyTheFirstResultOfARaceCounts) {
  struct Case {
    bool first, second, backKey;  // the box answered with the back key rather than its OK
  };
  for (Case c : {Case{true, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(c.first ? "won, then told it lost" : "lost, then told it won");
    RunEffectViewEnemy* view = RaceUnderWay();
    view->StartView(c.first);
    view->StartView(c.second);
    EXPECT_EQ(Message(), c.first ? "YOU\nWIN" : "YOU\nLOSE");
    EXPECT_EQ(Modules::winNow, c.first ? 1 : 0);
    EXPECT_EQ(Modules::loseNow, c.first ? 0 : 1);
    ASSERT_TRUE(game.RunUntil([&] { return GameHarness::Shown(game.Find("resultOnlineBox")); }, 5));
    EXPECT_FALSE(Modules::startViewOnline);
    game.Seconds(0.5);
    if (c.backKey)
      game.Key(KeyCode::escape);
    else
      game.Tap(game.Find("resultOnlineBox")->Find("ButtonOkay"));
    game.WaitForAdvert();
    EXPECT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::menu; }, 5));
    game.Quit();
  }
}

TEST_F(RaceResultTest, WinsCountUpToAHundredAndAreKeptInTheProfile) {
  struct Case {
    int before, after;
  };
  for (Case c : {Case{98, 99}, Case{99, 100}, Case{100, 100}}) {
    SCOPED_TRACE(std::to_string(c.before) + " wins before");
    RunEffectViewEnemy* view = RaceUnderWay();
    Modules::totalWin = c.before;
    Modules::bonusWin = 3;
    Modules::SaveBonusWinFirst();
    view->StartView(true);
    EXPECT_EQ(Modules::totalWin, c.after);
    EXPECT_EQ(view->bonusCoins, 0);
    game.Quit();
    game.Launch();  // the profile as saved
    EXPECT_EQ(Modules::totalWin, c.after);
    game.Quit();
  }
}

// The third win pays the 3-win milestone's 1000 coins. The milestone is kept as paid only with its
// coins: a game closed while "YOU WIN" plays keeps the milestone due (the next win pays it), and a
// game closed once the result box is up has both.
TEST_F(RaceResultTest, AMilestoneIsKeptAsPaidOnlyWithItsCoins) {
  struct Case {
    const char* name;
    bool resultBoxShown;  // the game is closed once the result box is up, else during the banner
  };
  for (Case c : {Case{"closed during the win banner", false}, Case{"closed at the result box", true}}) {
    SCOPED_TRACE(c.name);
    RunEffectViewEnemy* view = RaceUnderWay();
    Modules::totalWin = 2;
    Modules::bonusWin = 0;
    Modules::SaveBonusWinFirst();
    const int coins = Modules::totalCoin;
    view->StartView(true);
    EXPECT_EQ(view->bonusCoins, 1000);
    if (c.resultBoxShown) {
      ASSERT_TRUE(game.RunUntil([&] { return GameHarness::Shown(game.Find("resultOnlineBox")); }, 5));
    }
    game.Quit();
    game.Launch();  // the profile as saved
    EXPECT_EQ(Modules::totalWin, 3);
    EXPECT_EQ(Modules::bonusWin, c.resultBoxShown ? 1 : 0);
    EXPECT_EQ(Modules::totalCoin - coins, c.resultBoxShown ? 1000 : 0);
    game.Quit();
    // The fourth win pays the milestone if the third's coins were never paid.
    RunEffectViewEnemy* again = RaceUnderWay();
    again->StartView(true);
    EXPECT_EQ(again->bonusCoins, c.resultBoxShown ? 0 : 1000);
    game.Quit();
  }
}

// The room is lost in the first second of a race, before the race view panel came up: the loss is
// still shown, the result box opens with the character on it, and the run does not wait forever.
TEST_F(RaceResultTest, ARaceLostBeforeItsPanelCameUpStillShowsTheLoss) {
  game.Launch();
  game.StartRun();
  Modules::startViewOnline = true;
  ASSERT_FALSE(GameHarness::Shown(Modules::panelViewEnemy));
  NetworkMagnager::Find()->ResetRoom();
  ASSERT_TRUE(game.RunUntil([&] { return GameHarness::Shown(game.Find("resultOnlineBox")); }, 5));
  EXPECT_EQ(Message(), "YOU\nLOSE");
  EXPECT_EQ(Modules::loseNow, 1);
  Node* model = Modules::parentResultOnline->FindChild("HeroResultOnline");
  ASSERT_NE(model, nullptr) << "no character on the result box";
  EXPECT_TRUE(model->ActiveInHierarchy());
}

}  // namespace
}  // namespace dashra
