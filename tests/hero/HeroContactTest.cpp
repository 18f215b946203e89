// How the hero judges contacts and what follows: landings, side bumps and the chaser, crashes and
// their continue box, the hoverboard taking a crash, leaving a floor, the end of a race.

#include "HeroFixture.hpp"
#include "hero/PanelShowUseItem.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Collision.hpp"
#include "world/ItemInformation.hpp"

namespace dashra::test {
namespace {

// Checks contacts in two ways. Some tests build a Collision by hand and ask ClassifyContact for
// its kind; the others let a contact happen, by steering the hero sideways or sliding a part
// towards it frame by frame, and then read the game status, the hero's status, the chaser's
// distance and the continue box. The box starts hidden and a hook counts its showings, so a test
// can tell whether and when it was offered. Hoverboard tests call OpenBoard first and watch the
// board's panel for the outcome.
class HeroContactTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    LoadHeroWithDefaultTuning();
    saveMeBox = scene.CreateNode("MessageSaveMe");
    saveMeAnimator = saveMeBox->AddComponent<Animator>();
    saveMeBox->SetActive(false);
    Modules::mesSaveMeBox = saveMeBox;
    HeroController::hooks.startShowSaveMe = [this] { ++saveMeShown; };
    StartPlay();
  }
  // A contact with a collider at a point given in the hero shape's own coordinates.
  Collision ContactAt(BarrierInformation* part, Vector3 shapeLocal) {
    // Shape coordinates run from -0.5 to 0.5 whatever the shape's size: y -0.5 is the feet, x -0.5
    // the left side. The point is turned into world space here, so scale and place the shape
    // before calling.
    Collision c;
    c.collider = part->GetNode().GetComponent<BoxCollider>();
    c.point = shape->TransformPoint(shapeLocal);
    c.contactCount = 1;
    return c;
  }
  // Side bump from the left lane into the track's left side, waiting for the back-off to end.
  void BumpLeftSide() {
    hero->MoveLeft(true);
    // A bump may end the run instead of starting a back-off, so leaving play also ends this wait;
    // the next one then returns at once if no back-off runs.
    FramesUntil([&] { return hero->mesStartBack || Modules::statusGame != StatusGame::play; });
    FramesUntil([&] { return !hero->mesStartBack; });
  }
  // On a hoverboard, with its progress panel up.
  void OpenBoard() {
    // Made once and reused, as one test opens a board more than once.
    if (!Modules::containMesItems) Modules::containMesItems = scene.CreateNode("ContainMesItems");
    Modules::useSkis = true;
    Modules::SetPanelShowItem(TypeItems::hoverboard, "");
  }
  // The board's panel has been told to close (or has closed): the board goes with it.
  bool BoardToldToClose() const {
    // A single hoverboard panel that is neither gone nor closing and has time left means the board
    // is still on. No such panel counts as closed. Call OpenBoard first: the container is used
    // without a check.
    for (auto& child : Modules::containMesItems->Children()) {
      auto* panel = child->GetComponent<PanelShowUseItem>();
      if (panel && panel->codeItemNow == TypeItems::hoverboard && !panel->Gone() && !panel->Closing() &&
          panel->runTimeCool < panel->totalTime)
        return false;
    }
    return true;
  }
  Node* saveMeBox = nullptr;
  Animator* saveMeAnimator = nullptr;
  int saveMeShown = 0;
};

TEST_F(HeroContactTest, TheFloorThresholdDependsOnRolling) {
  struct Case {
    bool rolling;
    float localY;
    TypeCollider kind;
  };
  // A bar whose lower edge touches the shape 0.2 below its centre: a floor contact while rolling
  // (threshold -0.1), frontal when standing (threshold -0.4).
  for (Case c : {Case{true, -0.2f, TypeCollider::bottom}, Case{false, -0.2f, TypeCollider::front},
                 Case{false, -0.45f, TypeCollider::bottom}, Case{true, -0.05f, TypeCollider::front}}) {
    hero->isDown = c.rolling;
    // Rolling halves the height and the centre with it, so the feet stay in place: 0.75 - 1.5 / 2
    // and 1.5 - 3 / 2 are both 0.
    shape->localScale.y = c.rolling ? 1.5f : 3.0f;
    shape->localPosition.y = c.rolling ? 0.75f : 1.5f;
    float edge = shape->TransformPoint({0, c.localY, 0}).y;
    // The bar is 1 high, so a centre half a unit above the edge puts its underside exactly at the
    // contact.
    BarrierInformation* bar = AddBarrier(scene, "Bar", {0, edge + 0.5f, 1}, {4, 1, 1});
    EXPECT_EQ(hero->ClassifyContact(ContactAt(bar, {0, c.localY, 0.5f})), c.kind)
        << (c.rolling ? "rolling " : "standing ") << c.localY;
    scene.DestroyImmediate(&bar->GetNode());
  }
}

TEST_F(HeroContactTest, ClassificationTable) {
  // The part's box is in world units and the touch in shape coordinates. The description also
  // serves as the node's name.
  struct Case {
    const char* what;
    Vector3 partCenter, partSize;
    TypeBarrier type;
    Vector3 local;
    int contactCount;
    TypeCollider kind;
  };
  // Rows come in near pairs that differ in one respect. The same touch at the feet is a landing on
  // a block 1 high, frontal on one 4 high, and a landing again if that one is neverFall. A side
  // touch counts as a side for a part spanning x -4 to -2, but as frontal for one spanning -0.5 to
  // 1.5, which covers the middle lane.
  const Case cases[] = {
      {"feet on a low block's top",
       {0, 0.5f, 0},
       {2, 1, 2},
       TypeBarrier::normal,
       {0, -0.5f, 0},
       1,
       TypeCollider::bottom},
      {"feet on a tall block's side",
       {0, 2, 0},
       {2, 4, 2},
       TypeBarrier::normal,
       {0, -0.5f, 0},
       1,
       TypeCollider::front},
      {"feet low on a run-on block",
       {0, 2, 0},
       {2, 4, 2},
       TypeBarrier::neverFall,
       {0, -0.5f, 0},
       1,
       TypeCollider::bottom},
      {"left side", {-3, 1, 0}, {2, 4, 2}, TypeBarrier::normal, {-0.5f, 0, 0}, 1, TypeCollider::left},
      {"right side", {3, 1, 0}, {2, 4, 2}, TypeBarrier::normal, {0.5f, 0, 0}, 1, TypeCollider::right},
      {"side of a part in the lane left",
       {0.5f, 1, 0},
       {2, 4, 2},
       TypeBarrier::normal,
       {0.5f, 0, 0},
       1,
       TypeCollider::front},
      {"centre", {0, 1.5f, 2}, {2, 3, 2}, TypeBarrier::normal, {0, 0, 0.5f}, 1, TypeCollider::front},
      {"centre, behind the hero",
       {0, 1.5f, -2},
       {2, 3, 2},
       TypeBarrier::normal,
       {0, 0, -0.5f},
       1,
       TypeCollider::bottom},
      {"centre of a run-on block in the lane left",
       {0, 1.5f, 2},
       {2, 3, 2},
       TypeBarrier::neverFall,
       {0, 0, 0.5f},
       1,
       TypeCollider::bottom},
      {"no contact point", {-3, 1, 0}, {2, 4, 2}, TypeBarrier::normal, {-0.5f, 0, 0}, 0, TypeCollider::front},
      {"slowing part",
       {0, 1.5f, 2},
       {2, 3, 2},
       TypeBarrier::slowSpeed,
       {0, 0, 0.5f},
       1,
       TypeCollider::slower},
      {"always-fall part touched at the feet",
       {0, 0.5f, 0},
       {2, 1, 2},
       TypeBarrier::alwaysFall,
       {0, -0.5f, 0},
       1,
       TypeCollider::front},
  };
  for (const Case& c : cases) {
    BarrierInformation* part = AddBarrier(scene, c.what, c.partCenter, c.partSize, c.type);
    Collision contact = ContactAt(part, c.local);
    // Applied after the point is set: with a count of 0 the point on the left side is ignored and
    // the contact counts as frontal.
    contact.contactCount = c.contactCount;
    EXPECT_EQ(hero->ClassifyContact(contact), c.kind) << c.what;
    scene.DestroyImmediate(&part->GetNode());
  }
  // Same box and touch as the "centre" row, which is frontal, so the wall flags alone make it a
  // side.
  BarrierInformation* wall = AddBarrier(scene, "Wall", {0, 1.5f, 2}, {2, 3, 2});
  wall->isWallLeft = wall->isWallRight = true;
  EXPECT_EQ(hero->ClassifyContact(ContactAt(wall, {0, 0, 0.5f})), TypeCollider::left) << "left wins";
  wall->isWallLeft = false;
  EXPECT_EQ(hero->ClassifyContact(ContactAt(wall, {0, 0, 0.5f})), TypeCollider::right);
}

TEST_F(HeroContactTest, LandingOnALowBlockRunsOnAndHittingATallOneCrashesWithItsKind) {
  // Jump onto a 1-unit block coming in: a landing. Then a 4-unit block: a frontal crash.
  hero->speedJumpNormal = 9;  // a quick jump
  // Covers z 10 to 50, which leaves open floor to take off from.
  BarrierInformation* low =
      AddBarrier(scene, "Low", {0, 0.5f, 30}, {4, 1, 40}, TypeBarrier::normal, TypeFalling::front);
  hero->MoveUp(true);
  // Gets the hero off the floor before the block starts to move in.
  Frames(15);
  // The condition also does the moving: each check brings the block 0.6 closer, in place of the
  // track.
  FramesUntil([&] {
    low->GetNode().localPosition.z -= 0.6f;
    return hero->doneJumpHero && hero->checkEnterExitCol == &low->GetNode();
  });
  Frames(5);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_NEAR(Y(), 1.0f, 0.05f) << "running on the block";
  scene.DestroyImmediate(&low->GetNode());
  // With the block gone the hero drops; wait until it is back on the floor, so that the crash
  // below starts from a plain run.
  FramesUntil([&] { return hero->doneJumpHero && Y() < 0.05f; });

  AddBarrier(scene, "Tall", {0, 2, 6}, {4, 4, 4}, TypeBarrier::normal, TypeFalling::front);
  Node* tall = scene.Root().FindChild("Tall");
  FramesUntil([&] {
    tall->localPosition.z -= 0.5f;
    return Modules::statusGame != StatusGame::play;
  });
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(hero->statusHero, StatusHero::fallA);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::dieFront);
  // 59 frames and then 2 more bracket the one-second delay at 60 frames, so a box shown early
  // fails as well as one shown late.
  Frames(59);
  EXPECT_EQ(saveMeShown, 0);
  Frames(2);
  EXPECT_EQ(saveMeShown, 1) << "the continue box one second after a frontal crash";
  EXPECT_TRUE(saveMeBox->ActiveSelf());
  EXPECT_TRUE(saveMeAnimator->IsTriggerSet("TriOpen"));
}

TEST_F(HeroContactTest, TwoSideBumpsWithinFiveSecondsAreACapture) {
  // Five seconds without a bump let the chaser fall back to distance 2; the spare frames cover
  // rounding.
  Frames(5 * 60 + 5);
  ASSERT_EQ(Modules::distanceEnemy, 2);
  // From the middle lane to the left one, touching nothing. The next step left is the one that
  // meets the side.
  hero->MoveLeft(true);
  FramesUntil([&] { return !hero->mesStartMove; });
  BumpLeftSide();
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  // Straight after the first back-off, before the five seconds can restore the distance: 2 becomes
  // 1, then 0, which is a capture.
  hero->MoveLeft(true);
  FramesUntil([&] { return Modules::statusGame != StatusGame::play; });
  float caught = static_cast<float>(Time::time);
  EXPECT_EQ(Modules::distanceEnemy, 0);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(hero->statusHero, StatusHero::fallC);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::dieCatch);
  FramesUntil([&] { return saveMeShown > 0; }, 400);
  // A capture offers the box after three seconds, not one as for a frontal crash, so the wait
  // above is given up to 400 frames.
  EXPECT_NEAR(static_cast<float>(Time::time) - caught, 3.0f, 2 * kFrame);
  EXPECT_FALSE(hero->IsInvoking("UpdateFarEnemy")) << "a crash cancels the hero's pending calls";
}

TEST_F(HeroContactTest, ABumpIsForgivenAfterFiveSeconds) {
  Frames(5 * 60 + 5);
  hero->MoveLeft(true);
  FramesUntil([&] { return !hero->mesStartMove; });
  BumpLeftSide();
  ASSERT_EQ(Modules::distanceEnemy, 1);
  // Raises the distance from 1 back to 2, so the next bump costs one step again instead of ending
  // the run.
  Frames(5 * 60);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  BumpLeftSide();
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(HeroContactTest, WithAHoverboardTheSecondBumpCostsTheBoardAndTheRunGoesOn) {
  Frames(5 * 60 + 5);
  OpenBoard();
  hero->MoveLeft(true);
  FramesUntil([&] { return !hero->mesStartMove; });
  BumpLeftSide();
  // On foot this bump would bring the distance to 0. With the board the distance ends at 2 and the
  // panel is told to close.
  BumpLeftSide();
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
  EXPECT_TRUE(BoardToldToClose());
  // The flag falls later than the order to close, so it gets up to 30 frames.
  EXPECT_GT(FramesUntil([] { return !Modules::useSkis; }, 30), 0) << "its panel ends the board";
}

TEST_F(HeroContactTest, AFrontalCrashOnAHoverboardClearsAroundButKeepsMarkedPartsGatesAndTunnels) {
  OpenBoard();
  // Nearby and Kept at z 30 lie inside that range and Far at z 80 outside it, so Kept survives by
  // its mark and Far by its distance.
  Modules::speedGame = 0.5f;  // clears 50 units around
  BarrierInformation* nearby = AddBarrier(scene, "Nearby", {5, 1, 30}, {2, 2, 2});
  BarrierInformation* kept = AddBarrier(scene, "Kept", {-5, 1, 30}, {2, 2, 2});
  kept->neverDestroy = true;
  BarrierInformation* far = AddBarrier(scene, "Far", {5, 1, 80}, {2, 2, 2});
  auto pickup = [&](const char* name, TypeItems type) {
    Node* n = AddBox(scene, name, {0, 1, 20}, {1, 1, 1}, kLayerDefault);
    // Triggers do not block, so the hero cannot crash into a pickup.
    n->GetComponent<BoxCollider>()->isTrigger = true;
    auto* item = n->AddComponent<ItemInformation>();
    item->typeItem = type;
    // Starts true so that the coin's reset to false can be seen afterwards.
    item->startNow = true;
    return item;
  };
  ItemInformation* coin = pickup("Coin", TypeItems::coin);
  ItemInformation* gate = pickup("Gate", TypeItems::nextGate);
  ItemInformation* tunnel = pickup("Tunnel", TypeItems::startTunner);
  Frames(1);
  BarrierInformation* block = AddBarrier(scene, "Block", {0, 1.5f, 4}, {4, 3, 4});
  FramesUntil([&] {
    block->GetNode().localPosition.z -= 0.5f;
    return BoardToldToClose();
  });
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  // Cleared parts are switched off, not destroyed, so these pointers can still be read.
  EXPECT_FALSE(block->GetNode().ActiveSelf());
  EXPECT_FALSE(nearby->GetNode().ActiveSelf());
  EXPECT_TRUE(kept->GetNode().ActiveSelf());
  EXPECT_TRUE(far->GetNode().ActiveSelf());
  EXPECT_FALSE(coin->GetNode().ActiveSelf());
  EXPECT_FALSE(coin->startNow);
  EXPECT_TRUE(gate->GetNode().ActiveSelf());
  EXPECT_TRUE(tunnel->GetNode().ActiveSelf());
  EXPECT_EQ(Modules::distanceEnemy, 2);
}

TEST_F(HeroContactTest, ASideBumpDuringAJetpackFlightNeitherSlowsNorSchedules) {
  Modules::useRocket = true;
  // Drops the calls left pending by the start of the run, so that the check below sees just what
  // the bump itself would schedule.
  hero->CancelInvoke();
  hero->ColliderObjectSlowSpeed();
  EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
  EXPECT_FALSE(hero->IsInvoking("UpdateFarEnemy"));
  EXPECT_EQ(Modules::distanceEnemy, 0) << "bookkeeping alone still counts";
}

TEST_F(HeroContactTest, BouncingBackIntoAnObstacleInTheLaneLeftIsABackSceneCrashWithCrackedScreen) {
  Node* crack = scene.CreateNode("PanelCrackGlass");
  crack->SetActive(false);
  Modules::panelCrackGlass = crack;
  Frames(5 * 60 + 5);
  // A train in the right lane; the hero steps towards it and bounces back to the middle, where a
  // second one has arrived.
  AddBarrier(scene, "TrainRight", {5, 2, 0}, {3, 4, 20});
  hero->MoveRight(true);
  FramesUntil([&] { return hero->mesStartBack; });
  ASSERT_TRUE(hero->mesStartBack);
  // Spans x -1 to 1, right where the back-off has to end. It is added once the back-off runs, so
  // that the hero meets it on the way back and not before.
  AddBarrier(scene, "TrainMiddle", {0, 2, 0}, {2, 4, 20});
  hero->GetCollWhenBack();
  FramesUntil([&] { return Modules::statusGame == StatusGame::over; });
  EXPECT_EQ(hero->statusHero, StatusHero::fallB);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::dieBackScene);
  // The crash and the cracked screen are two moments: the panel stays hidden while the crash clip
  // plays.
  EXPECT_FALSE(crack->ActiveSelf());
  ASSERT_GT(FramesUntil([&] { return crack->ActiveSelf(); }), 0) << "shown when the crash clip ends";
  EXPECT_FALSE(hero->myAnimation->IsPlaying());
}

TEST_F(HeroContactTest, BackingOffTowardsAnObstacleAlreadyTouchedIsThrownAgainstIt) {
  Node* crack = scene.CreateNode("PanelCrackGlass");
  crack->SetActive(false);
  Modules::panelCrackGlass = crack;
  for (bool board : {false, true}) {
    SCOPED_TRACE(board ? "on a hoverboard" : "on foot");
    // The pass on foot ends with the game over, so each pass begins a new run.
    StartPlay();
    // At 2, the bump on the right costs one step and cannot be a capture, which would hide the
    // crash tested here.
    Modules::distanceEnemy = 2;
    if (board) OpenBoard();
    // On the way to the right lane, a train that may be run onto comes head-on in the lane left: a
    // landing by its kind, and it shoves the hero aside. It stays there, touching the hero's left
    // side, between the hero and its lane. Then a block on the right.
    hero->MoveRight(true);
    // Eight frames leave the hero between the lanes when the train comes.
    Frames(8);
    Node* train = &AddBarrier(scene, "Train", {0, 2, 12}, {3, 4, 20}, TypeBarrier::neverFall)->GetNode();
    ASSERT_GT(FramesUntil([&] {
                train->localPosition.z -= 0.5f;
                return train->localPosition.z <= 0;
              }),
              0);
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    ASSERT_GT(X(), 2.2f) << "shoved beside the train";
    // The block is 3 wide, so its near face is 1 unit to the right of the hero's centre, wherever
    // the shove left it.
    Node* right = &AddBarrier(scene, "Right", {X() + 2.5f, 2, 0}, {3, 4, 20})->GetNode();
    ASSERT_GT(FramesUntil([&] { return hero->mesStartBack; }, 60), 0) << "bumped the right block";
    // The way back is blocked by the train, so the back-off has to end without reaching the lane;
    // otherwise the hero would stay in it for good.
    EXPECT_GT(FramesUntil([&] { return !hero->mesStartBack; }, 60), 0) << "the back-off ends";
    EXPECT_TRUE(hero->doneBackHero);
    if (board) {
      EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the board takes it";
      EXPECT_EQ(Modules::speedAddMoreUse, 1.0f) << "the track moves on";
    } else {
      EXPECT_EQ(Modules::statusGame, StatusGame::over);
      EXPECT_EQ(hero->statusHero, StatusHero::fallB);
    }
    // Both blocks go before the next pass, or it would start among them.
    scene.DestroyImmediate(train);
    scene.DestroyImmediate(right);
    Frames(2);
  }
}

TEST_F(HeroContactTest, BumpingTheSideAtTheSeamOfTwoSegmentsIsOneStumble) {
  // The left side ends at the hero's depth and the next segment's side begins there: one swipe
  // touches both in the same step.
  scene.DestroyImmediate(&wallLeft->GetNode());
  // The pieces span z -50 to 0 and 0 to 50, so they meet at z 0.
  for (float z : {-25.0f, 25.0f}) AddBarrier(scene, "SideLeft", {-9.5f, 2, z}, {1, 4, 50})->isWallLeft = true;
  Frames(5 * 60 + 5);
  hero->MoveLeft(true);
  FramesUntil([&] { return !hero->mesStartMove; });
  BumpLeftSide();
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  // Counting both pieces would take the distance from 2 to 0 and end the run as a capture.
  EXPECT_EQ(Modules::distanceEnemy, 1) << "one stumble";
  EXPECT_FLOAT_EQ(X(), -5.0f);
}

TEST_F(HeroContactTest, ABushStopsTheTrackOnlyAsLongAsABackOffWould) {
  Frames(5 * 60 + 5);
  Node* bush = &AddBarrier(scene, "Bush", {0, 0.6f, 3}, {3.2f, 1.2f, 2}, TypeBarrier::slowSpeed)->GetNode();
  // The bush stops moving as soon as the track does, so it stays in contact with the hero from
  // then on.
  ASSERT_GT(FramesUntil([&] {
              bush->localPosition.z -= 0.5f;
              return Modules::speedAddMoreUse == 0;
            }),
            0)
      << "the stumble stops the track";
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_FALSE(hero->mesStartBack) << "a bush throws no one back";
  // The track stands still, so the hero stays on the bush: only time ends the stumble.
  float backOff = hero->moveLeftRight / (hero->numSpeedAct * hero->speedMoveBack);
  // The count of frames is the measured time. The limit of 600 is ten seconds, so a track that
  // never restarts fails the check below instead of hanging the test.
  int frames = FramesUntil([] { return Modules::speedAddMoreUse == 1; }, 600);
  EXPECT_NEAR(frames * kFrame, backOff, 2 * kFrame);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(HeroContactTest, RunningOffTheEndOfAFloorStartsAFall) {
  scene.DestroyImmediate(floor);
  // The platform's top is at 10 and that of the floor below at 0, so the drop is long enough to
  // see the fall begin and end.
  Node* platform = AddBox(scene, "Platform", {0, 9.5f, 0}, {30, 1, 30}, kLayerTerrain);
  Node* below = AddBox(scene, "Below", {0, -0.5f, 0}, {30, 1, 30}, kLayerTerrain);
  (void)below;
  // Slightly above the platform, so that the hero lands on it and it becomes the floor recorded in
  // checkEnterExitCol.
  heroNode->SetPosition({0, 10.05f, 0});
  FramesUntil([&] { return hero->doneJumpHero && hero->checkEnterExitCol == platform; }, 120);
  ASSERT_EQ(hero->checkEnterExitCol, platform);
  // Now spans z -55 to -25, away from the hero. Moving it rather than destroying it ends the
  // contact the way a passing track does.
  platform->localPosition.z = -40;  // the floor runs out under the hero
  ASSERT_GT(FramesUntil([&] { return hero->checkFalling; }, 10), 0);
  EXPECT_EQ(hero->statusHero, StatusHero::fall);
  ASSERT_GT(FramesUntil([&] { return !hero->checkFalling; }, 120), 0);
  EXPECT_NEAR(Y(), 0.0f, 0.05f);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
}

TEST_F(HeroContactTest, TheEndOfARaceStopsEverything) {
  int cancelled = 0;
  HeroController::hooks.cancelRoom = [&] { ++cancelled; };
  hero->SetStopGame();
  EXPECT_EQ(Modules::statusGame, StatusGame::stop);
  EXPECT_EQ(hero->statusHero, StatusHero::fallB);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::idleMenu);
  EXPECT_FALSE(hero->IsInvoking());
  // Called directly, as a late contact would: once the game is stopped, neither a crash nor a
  // request for the continue box has any effect.
  hero->ColliderWithBarrier(TypeFalling::front);
  EXPECT_EQ(Modules::statusGame, StatusGame::stop) << "no crash after the end";
  hero->ShowBoxSaveMe();
  EXPECT_EQ(saveMeShown, 0);
}

TEST_F(HeroContactTest, ACrashInAnOnlineRaceLeavesTheRoomInsteadOfOfferingAContinue) {
  int cancelled = 0;
  HeroController::hooks.cancelRoom = [&] { ++cancelled; };
  // Set before the crash, which then takes the online path.
  Modules::startViewOnline = true;
  hero->ColliderWithBarrier(TypeFalling::back);
  // Long enough for the one-second delay of a frontal crash to pass, so a box that was merely late
  // would show up. The room must be left exactly once in that time.
  Frames(70);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(saveMeShown, 0);
  EXPECT_FALSE(saveMeBox->ActiveSelf());
}

}  // namespace
}  // namespace dashra::test
