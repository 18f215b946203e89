// Lane changes, jumps, rolls and the world's bounds, driven through the main screen's touch area
// with the hero's default tuning (the values of an empty scene).

#include "HeroFixture.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"
#include "world/EnemyController.hpp"

namespace dashra::test {
namespace {

// Sends queued pointer events through the touch area to the hero, runs frames of 1/60 s, and reads
// back its state flags and position. A swipe takes six frames (down, four moves, up), so a move is
// normally already under way when the helper returns. Lanes are numbered -1, 0 and 1 and lie at x
// = -5, 0 and 5. Waits go through FramesUntil, which gives -1 on a timeout, hence the many checks
// for a result above 0.
class HeroMotionTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    LoadHeroWithDefaultTuning();
    BuildTouchArea();
    // Must come after the hero is loaded, because it calls ReStart on it; its ten frames let the
    // hero settle on the floor before a test begins.
    StartPlay();
  }
  // Frames until no lane change or back-off runs any more.
  int SettleSideways() {
    // Runs at least one frame even if nothing is moving, and gives up with -1 after 1200 frames,
    // which is 20 seconds.
    return FramesUntil([&] { return !hero->mesStartMove && !hero->mesStartBack; }, 1200);
  }
};

TEST_F(HeroMotionTest, TwoQuickLeftSwipesFromTheMiddleEndInTheLeftLane) {
  SwipeLeft();
  EXPECT_TRUE(hero->mesStartMove);
  SwipeLeft();
  // The waiting move is held as a number: 0 for none, 1 for left, 2 for right.
  EXPECT_EQ(hero->addMoreMove, 1) << "the second swipe waits for the first lane change";
  ASSERT_GT(SettleSideways(), 0);
  // Half a second more, so that a further move still left over would show in the lane and position
  // below.
  Frames(30);
  EXPECT_EQ(hero->numberLaneOld, -1);
  EXPECT_FLOAT_EQ(X(), -5.0f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(HeroMotionTest, ASwipeRightFromTheLeftLaneComesBackToTheMiddle) {
  SwipeLeft();
  SettleSideways();
  SwipeRight();
  SettleSideways();
  EXPECT_EQ(hero->numberLaneOld, 0);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(HeroMotionTest, ALeftSwipeInTheLeftLaneBumpsTheSideBacksOffAndBringsTheChaserClose) {
  LoadClips("chaser.json");
  Node* chaserNode = scene.Instantiate(*LoadPrefab("Chaser.json"), nullptr);
  auto* chaser = chaserNode->GetComponent<EnemyController>();
  chaser->ReStart(false);
  // Without this wait the distance could already be 1, and the later check that the bump brings it
  // down from 2 to 1 would prove nothing.
  Frames(5 * 60 + 5);  // the chaser falls back five seconds into the run
  ASSERT_EQ(Modules::distanceEnemy, 2);
  SwipeLeft();
  SettleSideways();
  ASSERT_EQ(hero->numberLaneOld, -1);

  SwipeLeft();
  // The turning point lies somewhere between frames of the wait, so the predicate itself keeps the
  // lowest x seen on every frame.
  float furthest = X();
  ASSERT_GT(FramesUntil([&] {
              furthest = std::min(furthest, X());
              return hero->mesStartBack;
            }),
            0);
  EXPECT_EQ(hero->typeCollider, TypeCollider::left);
  // The wall's inner face is at -9 and the hero is 1.6 wide, so contact is expected with its
  // centre near -9 + 0.8 = -8.2, between the two bounds.
  EXPECT_LT(furthest, -8.0f) << "the hero went towards the side";
  EXPECT_GT(furthest, -9.0f) << "the side stopped it";
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_EQ(Modules::speedAddMoreUse, 0.0f) << "the track stops while the hero backs off";
  SettleSideways();
  EXPECT_FLOAT_EQ(X(), -5.0f);
  EXPECT_EQ(hero->numberLaneOld, -1);
  EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  Frames(120);
  EXPECT_FLOAT_EQ(chaserNode->Position().z, chaser->pointZNear) << "the chaser ran in close";
  EXPECT_TRUE(chaserNode->Child(0)->ActiveSelf());
}

TEST_F(HeroMotionTest, InTheGuidedRunALeftSwipeAtTheEdgeDoesNothing) {
  SwipeLeft();
  SettleSideways();
  // Switched on only after the first lane change has finished, so the hero reaches the left lane
  // under the ordinary rules.
  Modules::gameGuide = "YES";
  SwipeLeft();
  Frames(60);
  EXPECT_FALSE(hero->mesStartMove);
  EXPECT_FLOAT_EQ(X(), -5.0f);
  EXPECT_EQ(Modules::distanceEnemy, 1);
}

TEST_F(HeroMotionTest, GuidedRunAdvancesWithTheMovesInOrder) {
  Modules::gameGuide = "YES";
  Modules::stepGuide = 0;
  Node* guide = scene.CreateNode("PanelGameGuide");
  Node* label = scene.CreateNode("TextGuide", guide);
  Text* text = label->AddComponent<Text>();
  Node* arrow = scene.CreateNode("ArrowGuide", guide);
  Modules::panelGameGuide = guide;
  // This also sets up the lanes for what follows: the hero goes from 0 to 5, the left swipe brings
  // it back to 0, and the next right swipe again has a lane to go to.
  SwipeRight();  // not the move asked for: carried out, no step
  EXPECT_EQ(Modules::stepGuide, 0);
  SettleSideways();
  SwipeLeft();
  EXPECT_EQ(Modules::stepGuide, 1);
  // The panel shows the move wanted next, so finishing the left swipe brings up the text for the
  // right one.
  EXPECT_EQ(text->text, AllLanguages::Get("playSwipeRight", 0));
  EXPECT_NEAR(arrow->LocalEulerAngles().z, 180, 1e-3);
  SettleSideways();
  SwipeRight();
  EXPECT_EQ(Modules::stepGuide, 2);
  SwipeUp();
  EXPECT_EQ(Modules::stepGuide, 3);
  // The jump has to land first, since a swipe down in the air would cut it short instead of being
  // a roll from the ground.
  FramesUntil([&] { return hero->doneJumpHero; });
  SwipeDown();
  EXPECT_EQ(Modules::stepGuide, 4);
  EXPECT_FALSE(arrow->ActiveSelf());
}

TEST_F(HeroMotionTest, ASwipeUpDuringALaneChangeJumpsAtOnce) {
  SwipeLeft();
  ASSERT_TRUE(hero->mesStartMove);
  float y = Y();
  SwipeUp();
  EXPECT_TRUE(hero->mesStartJump);
  EXPECT_TRUE(hero->mesStartMove) << "the lane change goes on";
  // The six frames of the swipe include the start of the rise, so the height has already changed
  // without further waiting.
  EXPECT_GT(Y(), y + 0.1f);
  EXPECT_EQ(hero->statusHero, StatusHero::jump);
}

TEST_F(HeroMotionTest, ASwipeDownDuringAJumpCancelsTheRiseAndPushesToTheGround) {
  SwipeUp();
  Frames(20);
  ASSERT_TRUE(hero->mesStartJump);
  float y = Y();
  SwipeDown();
  EXPECT_FALSE(hero->mesStartJump);
  EXPECT_TRUE(hero->isDown);
  EXPECT_LT(Y(), y);
  ASSERT_GT(FramesUntil([&] { return Y() < 0.01f; }, 60), 0);
}

TEST_F(HeroMotionTest, APlainJumpFromTheGroundRisesToFiveAndHangsForAFifthOfASecond) {
  ASSERT_NEAR(Y(), 0.0f, 1e-3f);
  SwipeUp();
  // The small tolerance only ends the wait; the stricter comparison below then demands that the
  // rise stops at the jump height itself.
  int rise = FramesUntil([&] { return Y() >= 5.0f - 1e-4f; });
  ASSERT_GT(rise, 0);
  EXPECT_FLOAT_EQ(Y(), 5.0f);
  // The check below accepts 12 to 14 frames: 13 gives (13 - 1) / 60 = 0.2 s, and one frame either
  // way is allowed.
  int hang = FramesUntil([&] { return !hero->mesStartJump; });
  // The top is noticed the frame after it is reached; then 0.2 s of frames.
  EXPECT_NEAR((hang - 1) * kFrame, 0.2f, kFrame + 1e-4f);
  EXPECT_TRUE(hero->checkFalling);
  ASSERT_GT(FramesUntil([&] { return hero->doneJumpHero; }), 0);
  EXPECT_NEAR(Y(), 0.0f, 0.02f);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
}

TEST_F(HeroMotionTest, AJumpUnderACeilingLowerThanItsReachEndsAtTheCeiling) {
  // A roof 4 above the floor: the 3-tall hero has 1 of its 5-unit jump.
  AddBox(scene, "Roof", {0, 4.5f, 0}, {30, 1, 40}, kLayerTerrain);
  SwipeUp();
  ASSERT_TRUE(hero->mesStartJump);
  float highest = Y();
  int frames = FramesUntil([&] {
    highest = std::max(highest, Y());
    // Both flags are needed: the end of the rise alone would stop the wait at the roof, before the
    // hero has come down.
    return !hero->mesStartJump && !hero->checkFalling;
  });
  ASSERT_GT(frames, 0) << "the jump ends";
  EXPECT_NEAR(highest, 1.0f, 0.05f) << "up to the roof";
  EXPECT_LT(frames * kFrame, 1.5f);
  EXPECT_NEAR(Y(), 0.0f, 0.02f);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
}

TEST_F(HeroMotionTest, ARefusedCommandIsRememberedOnlyWhenAskedAndTheNewestWins) {
  // The swipe only gets a lane change running; the commands after it are called directly, because
  // their argument decides whether a refused one is kept for later.
  SwipeLeft();
  hero->MoveUp(false);
  EXPECT_TRUE(hero->mesStartJump) << "a jump is allowed during a lane change";
  hero->MoveDown(false);
  EXPECT_TRUE(hero->isDown);
  hero->MoveRight(false);
  EXPECT_EQ(hero->addMoreMove, 0);
  hero->MoveRight(true);
  EXPECT_EQ(hero->addMoreMove, 2);
  hero->MoveLeft(true);
  EXPECT_EQ(hero->addMoreMove, 1);
}

TEST_F(HeroMotionTest, RollingHalvesTheShapeUntilTheRollEnds) {
  SwipeDown();
  EXPECT_TRUE(hero->isDown);
  // The shape is halved from 3 to 1.5 and its centre lowered from 1.5 to 0.75, so its lower edge
  // stays at 0 and the hero neither sinks nor floats.
  EXPECT_FLOAT_EQ(shape->localScale.y, 1.5f);
  EXPECT_FLOAT_EQ(shape->localPosition.y, 0.75f);
  ASSERT_GT(FramesUntil([&] { return !hero->isDown; }), 0);
  EXPECT_FLOAT_EQ(shape->localScale.y, 3.0f);
  EXPECT_FLOAT_EQ(shape->localPosition.y, 1.5f);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal);
}

TEST_F(HeroMotionTest, LeavingTheWorldEndsTheRunAtOnceWithoutTheContinueBox) {
  struct Case {
    Vector3 at;
    bool ends;
  };
  int gameOvers = 0;
  HeroController::hooks.handleGameOver = [&] { ++gameOvers; };
  // The limits themselves still count as inside: x = 10 and y = -50 go on, while 10.01 and -50.5
  // end the run.
  for (Case c : {Case{{10.0f, 0, 0}, false}, Case{{-10.0f, 0, 0}, false}, Case{{10.01f, 0, 0}, true},
                 Case{{-10.01f, 0, 0}, true}, Case{{0, -50.0f, 0}, false}, Case{{0, -50.5f, 0}, true}}) {
    // Cases that end the run leave the state at over, so play and the counter are set afresh for
    // each one.
    Modules::statusGame = StatusGame::play;
    gameOvers = 0;
    heroNode->SetPosition(c.at);
    body->Sleep();  // held in place for the frame
    body->useGravity = false;
    // Update is called directly instead of running a frame, so physics cannot shift positions that
    // lie only a hundredth apart.
    hero->Update();
    EXPECT_EQ(Modules::statusGame == StatusGame::over, c.ends) << c.at.x << ", " << c.at.y;
    EXPECT_EQ(gameOvers, c.ends ? 1 : 0);
  }
}

TEST_F(HeroMotionTest, SwipesOutsidePlayAreIgnored) {
  Modules::statusGame = StatusGame::start;
  SwipeLeft();
  SwipeUp();
  EXPECT_FALSE(hero->mesStartMove);
  EXPECT_FALSE(hero->mesStartJump);
  EXPECT_EQ(hero->addMoreMove, 0);
}

TEST_F(HeroMotionTest, ALanePickupPutsTheHeroInTheNearestLane) {
  struct Case {
    float x;
    int lane;
  };
  // Rounded with halves to even: 1.5 gives 2 (right lane), -0.5 gives 0.
  for (Case c : {Case{-5, -1}, Case{-2.0f, -1}, Case{-1.6f, -1}, Case{-1.4f, 0}, Case{-0.5f, 0}, Case{0, 0},
                 Case{1.4f, 0}, Case{1.5f, 1}, Case{2.5f, 1}, Case{5, 1}}) {
    // The switch is at 1.5, not halfway between lanes at 2.5: -1.4 rounds to -1 and stays in the
    // middle, while -1.6 rounds to -2 and goes left. No frame runs, so the hero must be placed at
    // once.
    hero->SetLaneFollowItem(c.x);
    EXPECT_EQ(hero->numberLaneOld, c.lane) << c.x;
    EXPECT_EQ(hero->numberLaneNew, c.lane);
    EXPECT_FLOAT_EQ(X(), c.lane * 5.0f);
  }
}

}  // namespace
}  // namespace dashra::test
