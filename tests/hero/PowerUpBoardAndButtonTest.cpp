// The hoverboard called up by a double tap or the space key, the board taking a crash, the in-run
// head-start and score-booster buttons, and the end of the guided first run through either.

#include "PowerUpScene.hpp"
#include "hero/PlaySparksSkis.hpp"
#include "platform/engine/Button.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra::test {
namespace {

// Triggers the board, the head start and the score booster by key, tap, direct call or button
// click, then checks the stock, the saved value, what the hero wears and the panels. The tests put
// the starting situation into the shared state of Modules, act, and run frames only for what
// closes or falls over time. The guided run uses the same state: gameGuide says whether it is on,
// and stepGuide decides what the board and the buttons may do.
class PowerUpBoardAndButtonTest : public PowerUpWorld {
 protected:
  void SetUp() override {
    PowerUpWorld::SetUp();
    BuildTouchArea();
    // The world set up above must already contain the hero, because this restarts it and puts the
    // game into play.
    StartPlay();
  }
  // An in-run button as the main page makes it: a copy of the layout's template with its behaviour.
  ButtonItemBuy* AddButton(const std::string& code, float height, int count) {
    Node* copy = scene.Instantiate(*loader->Template("ButtonItemBuy"), Modules::containButtonBuy);
    copy->localPosition = {0, height, 0};
    auto* button = copy->AddComponent<ButtonItemBuy>();
    button->codeItem = code;
    // The count only fills the label. The stock that a press uses up is in Modules, so callers set
    // both.
    copy->Find("Number")->GetComponent<Text>()->text = std::to_string(count);
    copy->GetComponent<Animator>()->SetTrigger("TriOpen");
    return button;
  }
  static void Press(ButtonItemBuy* button) {
    // Clicks the button on the Body child directly, so no pointer position or frame is involved.
    button->GetNode().Find("Body")->GetComponent<Button>()->Click();
  }
  static std::string Number(ButtonItemBuy* button) {
    return button->GetNode().Find("Number")->GetComponent<Text>()->text;
  }
  void GuideAtStep(int step) {
    Modules::gameGuide = "YES";
    Modules::stepGuide = step;
    // The panel is made visible here so that a test can later see it being closed.
    Modules::panelGameGuide->SetActive(true);
  }
};

TEST_F(PowerUpBoardAndButtonTest, TheSpaceKeyCallsUpTheBoard) {
  Modules::totalSkis = 3;
  // Picking up the magnet first shows that the board joins it: the run animation must be the one
  // for both together.
  Touch(TypeItems::magnet);
  Key(KeyCode::space);
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_EQ(Modules::totalSkis, 2);
  EXPECT_EQ(Stored("SaveSkis"), "2");
  Node* board = Modules::GetChildObject(heroNode, "Skis");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(hero->skisNow, board);
  EXPECT_EQ(board->Parent()->name, "PointSkis") << "at the feet, where no clip moves it";
  EXPECT_NE(board->GetComponent<PlaySparksSkis>(), nullptr);
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runSkisMagnet);
  EXPECT_NE(Panel(TypeItems::hoverboard), nullptr);
  // Two boards are still in stock, so only the one already in use can be the reason for refusing
  // this press.
  Key(KeyCode::space);
  EXPECT_EQ(Modules::totalSkis, 2) << "one board at a time";
  EXPECT_EQ(CountWorn("Skis"), 1);
}

TEST_F(PowerUpBoardAndButtonTest, TheBoardIsRefusedWhenItCannotBeUsed) {
  struct Case {
    const char* what;
    StatusGame state;
    bool bonus, flight;
    int boards;
  };
  // Each row departs from an allowed situation (play, no bonus road, no flight, boards in stock)
  // in one point, so a board that appears shows which condition was not kept.
  const Case cases[] = {
      {"no boards left", StatusGame::play, false, false, 0},
      {"in the air", StatusGame::play, false, true, 5},
      {"on the bonus road", StatusGame::play, true, false, 5},
      {"under the balloon", StatusGame::flyScene, false, false, 5},
      {"after a crash", StatusGame::over, false, false, 5},
  };
  for (const Case& c : cases) {
    Modules::statusGame = c.state;
    Modules::useBonus = c.bonus;
    Modules::useCable = c.flight;
    Modules::totalSkis = c.boards;
    hero->UseSkis();
    EXPECT_FALSE(Modules::useSkis) << c.what;
    // A refusal must not cost a board either.
    EXPECT_EQ(Modules::totalSkis, c.boards) << c.what;
    EXPECT_FALSE(Wears("Skis")) << c.what;
  }
}

TEST_F(PowerUpBoardAndButtonTest, TheBoardTakesAFrontalCrashAndIsGone) {
  hero->UseSkis();
  Frames(30);
  BarrierInformation* block =
      AddBarrier(scene, "Block", {0, 1.5f, 6}, {4, 3, 2}, TypeBarrier::normal, TypeFalling::front);
  ASSERT_GT(FramesUntil(
                [&] {
                  // The predicate also drives the block: 0.5 per frame is 30 units per second,
                  // which takes it from z = 6 well past the hero within the 60 frames.
                  block->GetNode().localPosition.z -= 0.5f;
                  // The block being switched off is the sign that the crash has happened and the
                  // board took it.
                  return !block->GetNode().ActiveSelf();
                },
                60),
            0);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
  ASSERT_GT(FramesUntil([] { return !Modules::useSkis; }, 60), 0) << "its panel closes and takes the board";
  // One more frame lets the removal finish before the worn board and the panel are looked up.
  Frames(1);
  EXPECT_FALSE(Wears("Skis"));
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runNormal);
  EXPECT_EQ(Panel(TypeItems::hoverboard), nullptr);
}

TEST_F(PowerUpBoardAndButtonTest, WithoutAnInRunInterfaceTheBoardStillGoesAfterTakingACrash) {
  Modules::containMesItems = nullptr;
  hero->UseSkis();
  ASSERT_TRUE(Modules::useSkis);
  // With no container there is no panel whose closing could end the board, so this call has to do
  // it at once; no frame runs before the checks.
  hero->RebornSkis();
  EXPECT_FALSE(Modules::useSkis) << "a second crash would end the run";
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runNormal);
}

TEST_F(PowerUpBoardAndButtonTest, TheBoardRunsOutWithItsTimer) {
  hero->UseSkis();
  PanelShowUseItem* panel = Panel(TypeItems::hoverboard);
  ASSERT_NE(panel, nullptr);
  int steps = panel->totalTime;
  EXPECT_GE(steps, 500);
  EXPECT_LE(steps, 600);
  // Up to 780 frames, which is 13 seconds; the wait ends as soon as the timer takes the board
  // away.
  ASSERT_GT(FramesUntil([] { return !Modules::useSkis; }, 13 * 60), 0);
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runNormal);
}

TEST_F(PowerUpBoardAndButtonTest, TheGuidedRunEndsThroughTheBoardWhenNoHeadStartIsOwned) {
  GuideAtStep(4);
  Tap({240, 400});
  // Each tap is two frames, so both fall within four frames, about 0.07 s.
  Tap({240, 400});  // a double tap
  EXPECT_EQ(Modules::stepGuide, 5);
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_EQ(Stored("SaveGameGuide"), "NO");
  EXPECT_EQ(guideText->text, AllLanguages::Get("playBeginMove", 0));
  EXPECT_TRUE(Modules::useSkis) << "and the board comes";
  EXPECT_TRUE(Modules::panelGameGuide->ActiveSelf());
  // 65 frames are about 1.08 s, just over the second after which the guide closes.
  Frames(65);
  EXPECT_FALSE(Modules::panelGameGuide->ActiveSelf()) << "the guide goes a second later";
}

TEST_F(PowerUpBoardAndButtonTest, EarlierInTheGuidedRunTheBoardWaits) {
  GuideAtStep(2);
  // Step 2 is before step 4, at which the board is introduced, so the call changes neither the
  // step nor the stock of 5.
  hero->UseSkis();
  EXPECT_FALSE(Modules::useSkis);
  EXPECT_EQ(Modules::stepGuide, 2);
  EXPECT_EQ(Modules::totalSkis, 5);
}

TEST_F(PowerUpBoardAndButtonTest, TheGuidedRunEndsThroughTheHeadStartWhenOneIsOwned) {
  Modules::totalHeadStart = 1;
  ButtonItemBuy* headStart = AddButton("headStart", 0, 1);
  // Locked after the button is made, so that the check below can see the guide unlock it.
  Modules::SetAllowHoverbike(false);  // as the buttons start
  GuideAtStep(4);
  hero->UseSkis();
  // Owning a head start adds a step: the board leads to 5 with the guide still on, and only the
  // button press leads to 6 and ends it. Without one, step 5 is already the end.
  EXPECT_EQ(Modules::stepGuide, 5);
  EXPECT_EQ(Modules::gameGuide, "YES");
  EXPECT_TRUE(Modules::allowUseHoverbike);
  EXPECT_EQ(guideText->text, AllLanguages::Get("playUseHoverbike", 0));
  EXPECT_TRUE(guideHint->Enabled());
  EXPECT_TRUE(Modules::useSkis);

  Press(headStart);
  EXPECT_EQ(Modules::stepGuide, 6);
  EXPECT_EQ(Modules::gameGuide, "NO");
  EXPECT_EQ(Stored("SaveGameGuide"), "NO");
  EXPECT_FALSE(guideHint->Enabled());
  EXPECT_EQ(guideText->text, AllLanguages::Get("playBeginMove", 0));
  // The stock, the saved value and the label must all go from 1 to 0 together.
  EXPECT_EQ(Modules::totalHeadStart, 0);
  EXPECT_EQ(Stored("SaveHeadStart"), "0");
  EXPECT_EQ(Number(headStart), "0");
  EXPECT_TRUE(Modules::useCable) << "the head start is the hoverbike";
  EXPECT_TRUE(Wears("Cable"));
  Frames(65);
  EXPECT_FALSE(Modules::panelGameGuide->ActiveSelf());
  EXPECT_FALSE(headStart->GetNode().ActiveSelf()) << "the used-up button has closed";
}

TEST_F(PowerUpBoardAndButtonTest, TheHeadStartButtonRefusesWhenItMayNot) {
  struct Case {
    const char* what;
    StatusGame state;
    bool allowed;
    const char* guide;
    int step, owned;
  };
  // As with the board, each row breaks one condition: permission, game state, guide step or stock.
  const Case cases[] = {
      {"locked under a ceiling", StatusGame::play, false, "NO", 0, 2},
      {"outside play", StatusGame::flyScene, true, "NO", 0, 2},
      {"in the guided run before its last step", StatusGame::play, true, "YES", 3, 2},
      {"none left", StatusGame::play, true, "NO", 0, 0},
  };
  for (const Case& c : cases) {
    Modules::totalHeadStart = c.owned;
    ButtonItemBuy* button = AddButton("headStart", 0, c.owned);
    Modules::statusGame = c.state;
    // Set once the button exists, so the values of the case are the ones in force when it is
    // pressed.
    Modules::allowUseHoverbike = c.allowed;
    Modules::gameGuide = c.guide;
    Modules::stepGuide = c.step;
    Press(button);
    EXPECT_EQ(Modules::totalHeadStart, c.owned) << c.what;
    EXPECT_FALSE(Modules::useCable) << c.what;
    EXPECT_EQ(Modules::stepGuide, c.step) << c.what;
    // Removed at once, so that the next case does not get its button on top of this one.
    scene.DestroyImmediate(&button->GetNode());
  }
}

TEST_F(PowerUpBoardAndButtonTest, TheScoreBoosterButtonRaisesTheMultiplierOutsideTheGuidedRun) {
  Modules::totalScoreBooster = 2;
  ButtonItemBuy* booster = AddButton("scoreBooster", 0, 2);
  // Even step 5, at which the head start may be used, does not open the booster.
  GuideAtStep(5);
  Press(booster);
  EXPECT_EQ(Modules::totalScoreBooster, 2) << "not during the guided run";
  EXPECT_EQ(Modules::xPointPlayer, 1);

  Modules::gameGuide = "NO";
  Press(booster);
  Press(booster);
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  EXPECT_EQ(Stored("SaveScoreBooster"), "0");
  // Each press adds one to the multiplier: 1 at the start, 3 after two presses.
  EXPECT_EQ(Modules::xPointPlayer, 3);
  EXPECT_EQ(Number(booster), "0");
  Press(booster);
  EXPECT_EQ(Modules::xPointPlayer, 3) << "an empty stock does nothing";
  Frames(30);
  EXPECT_EQ(xPointLabel->text, "x3");
  EXPECT_FALSE(booster->GetNode().ActiveSelf());
}

TEST_F(PowerUpBoardAndButtonTest, AButtonFallsIntoThePlaceOfOneThatGoesAndAPressPushesTheOthersDown) {
  Modules::totalHeadStart = 1;
  Modules::totalScoreBooster = 1;
  ButtonItemBuy* headStart = AddButton("headStart", 0, 1);
  ButtonItemBuy* booster = AddButton("scoreBooster", 120, 1);
  Frames(30);
  // Gravity has had half a second to pull it down, so staying at 120 means the button below
  // carries it.
  EXPECT_FLOAT_EQ(booster->GetNode().localPosition.y, 120) << "it rests on the head start";

  headStart->AddForeDown();
  EXPECT_LT(booster->velocity.y, -1000) << "pushed down";
  EXPECT_FLOAT_EQ(headStart->velocity.y, 0) << "not itself";
  // At more than 1000 units per second it would drop over 16 units in a frame, so five frames are
  // enough to show that it is held.
  Frames(5);
  EXPECT_FLOAT_EQ(booster->GetNode().localPosition.y, 120) << "stopped by the button below";

  Modules::allowUseHoverbike = true;
  Press(headStart);  // the last one: its button closes and goes
  // The exact comparison with 0 expects the button to be set on the bottom when it lands, not just
  // to come near it.
  ASSERT_GT(FramesUntil([&] { return booster->GetNode().localPosition.y == 0; }, 60), 0);
  EXPECT_FALSE(headStart->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace dashra::test
