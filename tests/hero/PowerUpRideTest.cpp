// The two rides: the balloon's rise, climb, hover and landing, and the bonus road from its entrance
// through the transition and the forward run to the reward box and the drop onto a normal track.

#include "PowerUpScene.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "world/CameraController.hpp"
#include "world/ChangeHeightFog.hpp"

namespace dashra::test {
namespace {

class PowerUpRideTest : public PowerUpWorld {
 protected:
  void SetUp() override {
    PowerUpWorld::SetUp();
    // A deep ground, so that a fall from high up cannot pass through it in one step.
    AddBox(scene, "Deep", {0, -5, 100}, {30, 10, 400}, kLayerTerrain);
    camNode = scene.CreateNode("Camera");
    camNode->localPosition = {0, 8.5f, -13};
    camNode->SetLocalEulerAngles({14, 0, 0});
    cam = camNode->AddComponent<CameraController>();
    fog = camNode->AddComponent<ChangeHeightFog>();
    fog->SetEnabled(false);
    StartPlay();
  }
  Node* camNode = nullptr;
  CameraController* cam = nullptr;
  ChangeHeightFog* fog = nullptr;
};

TEST_F(PowerUpRideTest, TheBalloonRisesClimbsHoversAndLandsAndTheRunGoesOn) {
  hero->balloonHeight = 20;
  hero->speedBalloonFly = 10;  // 20 units per second
  hero->timeFlying = 0.5f;
  Touch(TypeItems::jetpack);
  ASSERT_TRUE(Modules::useRocket);
  Vector3 offset = cam->deltaPoint;

  // The balloon stands ahead in the hero's lane; it comes down to meet the climbing hero.
  Vector3 p = heroNode->Position();
  ItemInformation* balloon = AddPickup(TypeItems::balloon, {p.x, p.y, 0});
  Frames(2);
  EXPECT_FALSE(balloon->GetNode().ActiveSelf());
  EXPECT_EQ(Modules::statusGame, StatusGame::flyScene);
  EXPECT_FALSE(Modules::useRocket) << "the balloon ends the jetpack";
  EXPECT_FALSE(Wears("Rocket"));
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::balloonUp);
  EXPECT_EQ(cam->deltaPoint, offset + Vector3(0, 3, 0));
  ASSERT_NE(hero->myHotAirBalloon, nullptr);
  EXPECT_EQ(hero->myHotAirBalloon->Parent(), heroNode);
  for (Collider* c : hero->myHotAirBalloon->GetComponentsInChildren<Collider>(true))
    EXPECT_FALSE(c->Enabled());

  // When the rise has ended the hero hangs on and climbs.
  ASSERT_GT(FramesUntil([&] { return hero->mesFlyBalloon; }, 240), 0);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::balloonDriver);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(fog->Enabled());
  hero->MoveLeft(false);
  EXPECT_FALSE(hero->mesStartMove) << "no lane changes under the balloon";
  ASSERT_GT(FramesUntil([&] { return hero->isFlying; }, 240), 0);
  EXPECT_NEAR(Y(), 20, 0.01f);
  int hover = FramesUntil([&] { return !hero->mesFlyBalloon; }, 240);
  EXPECT_NEAR(hover, 30, 2) << "half a second at the top";
  EXPECT_EQ(cam->deltaPoint, offset) << "the camera comes back down with the hero";

  // The landing leaves the balloon on the ground for a while.
  ASSERT_GT(FramesUntil([&] { return hero->mesAniRunNow == TypeAniRun::balloonDown; }, 240), 0);
  EXPECT_EQ(hero->myHotAirBalloon, nullptr);
  Node* left = Modules::GetChildObject(floor, "HotAirBalloon");
  if (!left) left = Modules::GetChildObject(scene.Root().FindChild("Deep"), "HotAirBalloon");
  ASSERT_NE(left, nullptr) << "attached to what the hero landed on";
  EXPECT_FALSE(fog->Enabled());
  ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 240), 0);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
  Frames(3 * 60);
  EXPECT_EQ(Modules::GetChildObject(floor, "HotAirBalloon"), nullptr);
  EXPECT_EQ(Modules::GetChildObject(scene.Root().FindChild("Deep"), "HotAirBalloon"), nullptr);
}

TEST_F(PowerUpRideTest, ABalloonTakenJustBeforeALandingStillLiftsTheHero) {
  hero->balloonHeight = 20;
  hero->speedBalloonFly = 10;
  hero->timeFlying = 0.5f;
  hero->MoveUp(true);
  ASSERT_GT(FramesUntil([&] { return hero->checkFalling; }, 120), 0);
  // Low over the floor in the hero's lane: touched on the way down, a step or two before the feet.
  AddPickup(TypeItems::balloon, {X(), -1, 0});
  ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::flyScene; }, 120), 0);
  ASSERT_TRUE(hero->checkFalling) << "the landing is still to come";
  ASSERT_GT(FramesUntil([&] { return !hero->checkFalling; }, 30), 0) << "the hero lands under the balloon";
  ASSERT_GT(FramesUntil([&] { return hero->mesFlyBalloon; }, 240), 0) << "the ride goes on after the landing";
  EXPECT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 60 * 10), 0);
}

TEST_F(PowerUpRideTest, ASwipeThatCouldNotBeCarriedOutDoesNotFireAfterTheRide) {
  hero->balloonHeight = 20;
  hero->speedBalloonFly = 10;
  hero->timeFlying = 0.5f;
  // Two quick swipes left from the left lane's neighbour: the second waits for the first, and at
  // the end of the first there is no lane further left to go to.
  hero->MoveLeft(true);
  hero->MoveLeft(true);
  ASSERT_GT(FramesUntil([&] { return !hero->mesStartMove; }, 600), 0);
  ASSERT_EQ(hero->numberLaneOld, -1);
  // A wide balloon in the middle lane, reaching into the hero's, takes the hero there. It comes down
  // on a high platform and runs off its end: the landing below carries out any pending swipe.
  AddPickup(TypeItems::balloon, {0, Y(), 0})->GetNode().GetComponent<BoxCollider>()->size.x = 10;
  scene.Physics().SyncTransforms();
  ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::flyScene; }, 10), 0);
  ASSERT_EQ(hero->numberLaneOld, 0);
  ASSERT_GT(FramesUntil([&] { return hero->isFlying; }, 240), 0);
  Node* platform = AddBox(scene, "Platform", {0, 9.5f, 0}, {30, 1, 30}, kLayerTerrain);
  ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 60 * 10), 0);
  ASSERT_NEAR(Y(), 10, 0.05f);
  platform->localPosition.z = -40;
  ASSERT_GT(FramesUntil([&] { return hero->checkFalling; }, 10), 0);
  ASSERT_GT(FramesUntil([&] { return !hero->checkFalling; }, 240), 0);
  EXPECT_FALSE(hero->mesStartMove) << "no move without a swipe";
  EXPECT_EQ(hero->numberLaneNew, 0);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(PowerUpRideTest, AGateHoldsTheCameraForTwoSecondsAndTunnelMarkersSwitchTheHoverbike) {
  ASSERT_EQ(cam->objectFollow, heroNode);
  Node* segment = scene.CreateNode("Segment");
  Vector3 p = heroNode->Position();
  ItemInformation* gate = AddPickup(TypeItems::nextGate, {p.x, p.y, 0}, segment);
  Node* point = scene.CreateNode("Point", &gate->GetNode());
  point->localPosition = {0, 4, 2};
  gate->pointFllow = point;
  Frames(2);
  ASSERT_NE(hero->itemCamera, nullptr);
  EXPECT_FALSE(gate->GetNode().ActiveSelf()) << "the gate leaves with its segment";
  EXPECT_EQ(gate->GetNode().Parent(), segment) << "and stays its segment's";
  EXPECT_EQ(hero->itemCamera->Parent(), &scene.Root()) << "what stays behind is a copy";
  EXPECT_EQ(cam->objectFollow->Position(), point->Position());
  EXPECT_FLOAT_EQ(cam->timeFollow, 0.5f);
  for (Collider* c : hero->itemCamera->GetComponentsInChildren<Collider>(true)) EXPECT_FALSE(c->Enabled());
  Frames(125);
  EXPECT_EQ(cam->objectFollow, heroNode);
  EXPECT_EQ(hero->itemCamera, nullptr);
  EXPECT_FLOAT_EQ(cam->timeFollow, cam->originTimeFollow);

  // A gate without a point to look at changes nothing.
  ItemInformation* plain = AddPickup(TypeItems::nextGate, {p.x, p.y, 0});
  Frames(2);
  EXPECT_TRUE(plain->GetNode().ActiveSelf());
  EXPECT_EQ(cam->objectFollow, heroNode);

  hero->CancelInvoke("CheckCeintBlock");  // no roof here for the ceiling probe to find
  Modules::allowUseHoverbike = true;
  ItemInformation* entry = AddPickup(TypeItems::startTunner, {p.x, p.y, 0});
  Frames(2);
  EXPECT_FALSE(Modules::allowUseHoverbike);
  EXPECT_TRUE(entry->GetNode().ActiveSelf()) << "markers only switch the hoverbike";
  entry->GetNode().localPosition.z = -30;
  AddPickup(TypeItems::endTunner, {p.x, p.y, 0});
  Frames(2);
  EXPECT_TRUE(Modules::allowUseHoverbike);
}

class PowerUpBonusRoadTest : public PowerUpRideTest {
 protected:
  void SetUp() override {
    PowerUpRideTest::SetUp();
    Node* panel = scene.CreateNode("panelBGEffectBonus");
    transition = panel->AddComponent<Animator>();
    transition->controller = assets.Controller("BGEffectBonus");
    ASSERT_NE(transition->controller, nullptr);
    panel->SetActive(false);
    Modules::panelBGEffectBonus = panel;
    // The reward panel: child 1 holds the picture, the amount and the title.
    Node* reward = scene.CreateNode("panelBonus");
    scene.CreateNode("Background", reward);
    Node* holder = scene.CreateNode("Reward", reward);
    scene.CreateNode("Icon", holder)->AddComponent<Image>();
    amount = scene.CreateNode("Amount", holder)->AddComponent<Text>();
    scene.CreateNode("Title", holder)->AddComponent<Text>();
    reward->SetActive(false);
    Modules::panelBonus = reward;
  }
  // Into the bonus road up to the forward run, as the track would turn it.
  void RunOntoTheBonusRoad() {
    // The entrance stays on the track, which takes it away with the rest of the scene.
    Touch(TypeItems::roadBonus)->GetNode().localPosition.z = -30;
    ASSERT_GT(FramesUntil([&] { return hero->hideMeshBonus; }, 240), 0);
    Modules::startBonusRoad = true;
    ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 30), 0);
    ASSERT_GT(FramesUntil([&] { return hero->statusHero == StatusHero::run && Y() < 0.05f; }, 300), 0);
  }
  Animator* transition = nullptr;
  Text* amount = nullptr;
};

TEST_F(PowerUpBonusRoadTest, TheEntranceEndsThePowerUpsAndTheTransitionHidesTheHero) {
  Touch(TypeItems::magnet);
  Touch(TypeItems::xpoint);
  hero->UseSkis();
  ItemInformation* entrance = Touch(TypeItems::roadBonus);
  EXPECT_TRUE(entrance->GetNode().ActiveSelf()) << "the entrance stays on the track";
  entrance->GetNode().localPosition.z = -30;
  EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
  EXPECT_TRUE(Modules::useBonus);
  EXPECT_FALSE(Modules::allowUseHoverbike);
  EXPECT_FALSE(Modules::useMagnet || Modules::useSkis || Modules::useXPoint);
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runNormal);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runBonus);
  EXPECT_TRUE(Modules::panelBGEffectBonus->ActiveSelf());

  ASSERT_GT(FramesUntil([&] { return hero->hideMeshBonus; }, 240), 0);
  EXPECT_NEAR(Y(), 10, 0.01f);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FALSE(heroNode->FindChild("Body")->ActiveSelf());
  EXPECT_FALSE(cam->allowFollow) << "the camera is parked over the road";
  EXPECT_NEAR(camNode->Position().y, 19.5f, 1e-4f);
  Frames(60);
  EXPECT_NEAR(Y(), 10, 0.01f) << "held up until the road runs forwards";
  EXPECT_TRUE(Panels().empty());

  Modules::startBonusRoad = true;
  Frames(1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_FALSE(Modules::startBonusRoad);
  EXPECT_FALSE(hero->hideMeshBonus);
  EXPECT_TRUE(heroNode->FindChild("Body")->ActiveSelf());
  ASSERT_GT(FramesUntil([&] { return hero->statusHero == StatusHero::run && Y() < 0.05f; }, 300), 0);
}

TEST_F(PowerUpBonusRoadTest, TheRewardBoxWithFourHeadStartsOwnedLeavesTen) {
  RunOntoTheBonusRoad();
  Modules::totalHeadStart = 4;
  int seed = 1;
  for (;; ++seed) {
    Random::Seed(seed);
    if (Random::Range(1, 5) == 3) break;
  }
  Random::Seed(seed);
  hero->RunFunctionItem(TypeItems::boxBonus, 0, false);
  EXPECT_EQ(Modules::totalHeadStart, 10);
  EXPECT_EQ(Stored("SaveHeadStart"), "10");
  EXPECT_EQ(amount->text, "x10");
  EXPECT_TRUE(Modules::panelBonus->ActiveSelf());

  // The box ends the bonus road: the hero stands idle behind the transition, then drops from
  // height 20 onto a normal track.
  EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
  EXPECT_TRUE(hero->overBonusRoad);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::idleMenu);
  ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 240), 0);
  EXPECT_FALSE(Modules::useBonus);
  EXPECT_TRUE(Modules::allowUseHoverbike);
  EXPECT_TRUE(Modules::runAffterDownBonus);
  EXPECT_FALSE(hero->overBonusRoad);
  EXPECT_NEAR(Y(), 20, 1.0f);
  ASSERT_GT(FramesUntil([&] { return hero->statusHero == StatusHero::run && Y() < 0.05f; }, 300), 0);
}

TEST_F(PowerUpBonusRoadTest, TheBonusRoadEndsOnACrashOrAFallAndABoxElsewhereGivesNothing) {
  int keys = Modules::totalKey;
  hero->RunFunctionItem(TypeItems::boxBonus, 0, false);
  EXPECT_EQ(Modules::totalKey, keys);
  EXPECT_FALSE(Modules::panelBonus->ActiveSelf()) << "off the bonus road a box gives nothing";

  RunOntoTheBonusRoad();
  hero->ColliderWithBarrier(TypeFalling::front);
  EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect) << "a crash ends the road, not the run";
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::dieBack);
  hero->SetDownBonusRoad(0);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::dieBack) << "only one ending at a time";
  ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 240), 0);
  EXPECT_FALSE(Modules::useBonus);

  // Falling off the end of the road.
  RunOntoTheBonusRoad();
  floor->SetActive(false);
  scene.Root().FindChild("Deep")->SetActive(false);
  ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::bonusEffect; }, 240), 0);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::fallNormal);
  floor->SetActive(true);
  scene.Root().FindChild("Deep")->SetActive(true);
  ASSERT_GT(FramesUntil([] { return Modules::statusGame == StatusGame::play; }, 240), 0);
  EXPECT_NEAR(Y(), 20, 1.0f) << "back up above the new track";
}

}  // namespace
}  // namespace dashra::test
