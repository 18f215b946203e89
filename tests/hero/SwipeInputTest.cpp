// The swipe recognizer on a 1080 x 1920 screen, through the touch area: thresholds, double taps,
// one command per touch, sensitivity, the keys and the pause.

#include "HeroFixture.hpp"

namespace dashra::test {
namespace {

// Feeds the recognizer through the input queue, as a real finger would, and reads the outcome from
// the hero's fields.
class SwipeInputTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    LoadHeroWithDefaultTuning();
    Modules::totalSkis = kBoards;
    BuildTouchArea(1080, 1920);
    StartPlay();
  }
  // One touch from `from` through the given points (a frame each), then lifted.
  void Touch(Vector2 from, std::vector<Vector2> moves) {
    // Each event gets a frame of its own, so a touch with two moves takes four frames. Queued
    // together, the moves would reach the recognizer in a single frame.
    Input::Queue(InputEvent::PointerDown(from));
    scene.Frame(kFrame);
    for (Vector2 m : moves) {
      Input::Queue(InputEvent::PointerMove(m));
      scene.Frame(kFrame);
    }
    Input::Queue(InputEvent::PointerUp(moves.empty() ? from : moves.back()));
    scene.Frame(kFrame);
  }
  // Clears by hand what an earlier case may have started, so that the flags checked next can only
  // come from the new touch.
  void Reset() {
    hero->ReStart();
    hero->mesStartMove = hero->mesStartJump = false;
    hero->isDown = false;
    hero->doneJumpHero = true;
  }
  // Boards called up so far: each call-up spends one from the stock.
  static constexpr int kBoards = 100;
  // Holds only while the stock was last set to kBoards; a test that refills it starts the count
  // again from zero.
  int Boards() const { return kBoards - Modules::totalSkis; }
};

TEST_F(SwipeInputTest, ThresholdsScaleWithTheScreenAndTheDefaultSensitivity) {
  EXPECT_FLOAT_EQ(swipe->minSwipeDistX, 48);
  EXPECT_FLOAT_EQ(swipe->minSwipeDistY, 48);
  struct Case {
    Vector2 to;
    bool moves, jumps;
  };
  // 48 x 1080 / 480 = 108 pixels across, 48 x 1920 / 800 = 115.2 up.
  for (Case c : {Case{{500 + 108, 900}, false, false}, Case{{500 + 109, 900}, true, false},
                 Case{{500, 900 + 115}, false, false}, Case{{500, 900 + 115.5f}, false, true}}) {
    Reset();
    // 130 frames at 60 per second are about 2.17 s, just past the two-second window for double
    // taps.
    Frames(130);  // taps are forgotten
    Touch({500, 900}, {c.to});
    EXPECT_EQ(hero->mesStartMove, c.moves) << c.to.x << ", " << c.to.y;
    EXPECT_EQ(hero->mesStartJump, c.jumps) << c.to.x << ", " << c.to.y;
  }
}

// The sides are compared in pixels, and a tie goes to the vertical. Scaled to 480 x 800, the 200
// pixels would be 88.9 across and 83.3 down, which would make the swipe horizontal.
TEST_F(SwipeInputTest, ADiagonalWithEqualSidesIsVertical) {
  Touch({500, 900}, {{700, 700}});
  EXPECT_TRUE(hero->isDown);
  EXPECT_FALSE(hero->mesStartMove);
}

// The second leg is 300 pixels up, far over the threshold of 115.2, and is still ignored, neither
// carried out nor buffered.
TEST_F(SwipeInputTest, OneTouchGivesOneSwipeOnly) {
  Touch({300, 900}, {{600, 900}, {600, 1200}});
  EXPECT_TRUE(hero->mesStartMove);
  EXPECT_EQ(hero->numberLaneNew, 1);
  EXPECT_FALSE(hero->mesStartJump) << "the finger must be lifted for the next swipe";
  EXPECT_EQ(hero->addMoreMove, 0);
}

TEST_F(SwipeInputTest, DoubleTapsWithinTwoSecondsAndFortyFivePixelsCallTheBoard) {
  struct Case {
    float gap;
    Vector2 second;
    int boards;
  };
  // Both limits are tried from either side: 45 pixels still count and 46 do not. A gap of 1.9 s
  // becomes 114 - 2 = 112 waiting frames, fewer than the 120 that make two seconds.
  for (Case c : {Case{1.9f, {500, 900}, 1}, Case{2.1f, {500, 900}, 0}, Case{0.2f, {545, 900}, 1},
                 Case{0.2f, {546, 900}, 0}}) {
    Frames(150);
    hero->RemoveSkisItem(false);
    Modules::totalSkis = kBoards;
    swipe->ResetDoubleTap();
    Tap({500, 900});
    Frames(static_cast<int>(c.gap * 60) - 2);
    Tap(c.second);
    EXPECT_EQ(Boards(), c.boards) << c.gap << " s, " << c.second.x;
  }
}

// A double tap uses up both taps. The third is therefore remembered as the first of a new pair,
// which oldTap shows, and does not pair with the second.
TEST_F(SwipeInputTest, ThreeQuickTapsGiveOneDoubleTapAndANewSingleTap) {
  Tap({500, 900});
  Tap({500, 900});
  EXPECT_EQ(Boards(), 1);
  Tap({500, 900});
  EXPECT_EQ(Boards(), 1);
  EXPECT_EQ(swipe->oldTap, (Vector2{500, 900}));
}

TEST_F(SwipeInputTest, SensitivityMovesTheThresholds) {
  struct Case {
    int setting;
    float threshold;
  };
  // The threshold follows 60 - setting / 5: a setting of 55 gives 60 - 11 = 49, and the range 0 to
  // 100 maps to 60 down to 40.
  for (Case c : {Case{0, 60}, Case{60, 48}, Case{100, 40}, Case{50, 50}, Case{55, 49}}) {
    Modules::valueSensitivity = c.setting;
    Modules::UpdateValueSensitivity();
    EXPECT_FLOAT_EQ(swipe->minSwipeDistX, c.threshold) << c.setting;
    EXPECT_FLOAT_EQ(swipe->minSwipeDistY, c.threshold) << c.setting;
  }
}

TEST_F(SwipeInputTest, KeysSteerLikeSwipesAndSpaceCallsTheBoard) {
  Key(KeyCode::a);
  EXPECT_TRUE(hero->mesStartMove);
  EXPECT_EQ(hero->numberLaneNew, -1);
  Key(KeyCode::rightArrow);
  // The move to the left is still running, so the opposite key is held back for later instead of
  // changing the target lane.
  EXPECT_EQ(hero->addMoreMove, 2) << "keys buffer like a first swipe";
  Key(KeyCode::w);
  EXPECT_TRUE(hero->mesStartJump);
  Key(KeyCode::space);
  EXPECT_EQ(Boards(), 1);
}

TEST_F(SwipeInputTest, TheBackKeyOpensThePauseInPlayTheSettingsInTheMenuAndNothingOverADialog) {
  int pauses = 0, settings = 0;
  bool dialog = false;
  swipe->openPauseBox = [&] { ++pauses; };
  swipe->openSettingsBox = [&] { ++settings; };
  swipe->isAnyDialogOpen = [&] { return dialog; };
  Key(KeyCode::escape);
  EXPECT_EQ(pauses, 1);
  dialog = true;
  Key(KeyCode::escape);
  EXPECT_EQ(pauses, 1) << "the continue box (or any dialog) is open";
  dialog = false;
  Modules::statusGame = StatusGame::menu;
  Key(KeyCode::escape);
  EXPECT_EQ(settings, 1);
  Modules::statusGame = StatusGame::over;
  Key(KeyCode::escape);
  // The sum is still 2, so the key did nothing once the game was over.
  EXPECT_EQ(pauses + settings, 2);
}

TEST_F(SwipeInputTest, NoSwipeSurvivesAPauseAndTheTimeKeyTogglesBothWays) {
  Input::Queue(InputEvent::PointerDown({500, 900}));
  scene.Frame(kFrame);
  Key(KeyCode::c);
  EXPECT_EQ(Time::timeScale, 0.0f);
  Input::Queue(InputEvent::PointerMove({800, 900}));
  // Frames still read input at time scale 0. The move of 300 pixels would be a swipe in play, so
  // it is the pause that suppresses it.
  scene.Frame(kFrame);
  EXPECT_FALSE(swipe->firstSwipe);
  EXPECT_FALSE(hero->mesStartMove);
  Key(KeyCode::c);
  EXPECT_EQ(Time::timeScale, 1.0f);
  Input::Queue(InputEvent::PointerMove({900, 900}));
  scene.Frame(kFrame);
  EXPECT_FALSE(hero->mesStartMove) << "the touch that was paused gives no swipe";
}

}  // namespace
}  // namespace dashra::test
