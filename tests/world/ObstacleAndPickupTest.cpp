// Obstacles and pickups deciding on a reuse whether they show, driving, hiding once passed,
// warning, revealing late and spinning; the spread-out restart of a segment.

#include "WorldScene.hpp"

#include "platform/engine/MeshRenderer.hpp"
#include "world/ChangeLightFence.hpp"

namespace dashra {
namespace {

// Tests here place a barrier, let CallStart decide whether it shows, then move its node by hand
// and advance with FixedStep, so the distances are exact and owe nothing to track motion.
class Obstacles : public WorldScene {
 protected:
  // An obstacle whose near end is `nearEnd` ahead, in a shown segment at the origin.
  BarrierController* Standing(float nearEnd, float length = 1) {
    Node* n = scene.CreateNode("Obstacle");
    // The node sits at the obstacle's centre, so half the length is added to put the near end
    // where asked: Standing(100.5f, 10) gives z = 105.5. A test that later writes localPosition.z
    // has to allow for the same half length.
    n->localPosition = {0, 0, nearEnd + 0.5f * length};
    auto* b = n->AddComponent<BarrierController>();
    b->lengthBarrier = length;
    return b;
  }
};

// nearEnd serves twice: as the barrier's near end and, later in the test, as the pickup's own z.
// Both kinds therefore have to agree on one limit.
struct ZoneCase {
  StatusGame state;
  bool bonusRoad;
  float nearEnd;
  bool shown;
};
class StartZone : public Obstacles, public testing::WithParamInterface<ZoneCase> {};

// In the menu the limit is 30 and belongs to the hidden side: a near end at 30.0 hides, one at
// 30.01 shows. startNow has to follow the visible result, so a hidden obstacle does not count as
// live.
TEST_P(StartZone, NothingIsPutRightInFrontOfAPlacedHero) {
  const ZoneCase& c = GetParam();
  Modules::statusGame = c.state;
  Modules::useBonus = c.bonusRoad;
  // With length 4 the centre lies 2 beyond the near end. For a near end of 30 the node is at 32,
  // so a decision based on the centre would show it and fail the case.
  BarrierController* b = Standing(c.nearEnd, 4);
  b->CallStart();
  EXPECT_EQ(b->GetNode().ActiveSelf(), c.shown);
  EXPECT_EQ(b->startNow, c.shown);
  // Pickups test their own position instead of a near end.
  Node* n = scene.CreateNode("Item");
  n->localPosition = {0, 0, c.nearEnd};
  auto* item = n->AddComponent<ItemInformation>();
  item->typeItem = TypeItems::key;
  item->CallStart();
  EXPECT_EQ(n->ActiveSelf(), c.shown);
}

// The two bonusEffect rows at 5 differ in bonusRoad alone, which isolates that flag. The rows at
// 80 for over and stop lie far past the 30 limit, so hiding there does not come from distance.
INSTANTIATE_TEST_SUITE_P(Cases, StartZone,
                         testing::Values(ZoneCase{StatusGame::menu, false, 30.0f, false},
                                         ZoneCase{StatusGame::menu, false, 30.01f, true},
                                         ZoneCase{StatusGame::start, false, 10, false},
                                         ZoneCase{StatusGame::flyScene, false, 30.01f, true},
                                         ZoneCase{StatusGame::bonusEffect, false, 5, false},
                                         ZoneCase{StatusGame::bonusEffect, true, 5, true},
                                         ZoneCase{StatusGame::play, false, 1, true},
                                         ZoneCase{StatusGame::over, false, 80, false},
                                         ZoneCase{StatusGame::stop, false, 80, false}));

// With percentShow at 0 the substitute would normally take over, and in play a near end of 50 is
// far enough to show. That leaves the tutorial setting as the reason both nodes stay hidden.
TEST_F(Obstacles, TheTutorialShowsNoObstacleAndNoSubstitute) {
  Modules::statusGame = StatusGame::play;
  Modules::gameGuide = "YES";
  BarrierController* b = Standing(50);
  b->percentShow = 0;
  Node* sub = scene.CreateNode("Sub");
  sub->AddComponent<ItemInformation>();
  sub->SetActive(false);
  b->objectOther = sub;
  b->CallStart();
  EXPECT_FALSE(b->GetNode().ActiveSelf());
  EXPECT_FALSE(sub->ActiveSelf());
}

// Alternates both extremes on the same pair of nodes, so each round also proves that nothing is
// carried over from the opposite outcome before it.
TEST_F(Obstacles, ZeroPercentAlwaysShowsTheSubstituteAndAHundredNever) {
  Modules::statusGame = StatusGame::play;
  BarrierController* b = Standing(50);
  Node* sub = scene.CreateNode("Sub");
  auto* subBarrier = sub->AddComponent<BarrierController>();
  subBarrier->lengthBarrier = 1;
  sub->localPosition = {0, 0, 50};
  b->objectOther = sub;
  for (int i = 0; i < 20; ++i) {
    sub->SetActive(false);
    // The previous odd round hid this obstacle, so it is switched on again before the next
    // decision.
    b->GetNode().SetActive(true);
    // Even rounds use 100 and expect the obstacle itself; odd rounds use 0 and expect the
    // substitute.
    b->percentShow = i % 2 ? 0 : 100;
    b->CallStart();
    EXPECT_EQ(b->GetNode().ActiveSelf(), i % 2 == 0);
    EXPECT_EQ(sub->ActiveSelf(), i % 2 == 1);
    EXPECT_EQ(subBarrier->startNow, i % 2 == 1);
    // Cleared by hand because an odd round leaves it true, and the following even round expects
    // false.
    subBarrier->startNow = false;
  }
}

// The group node carries no component of its own, so the restart has to reach through it to the
// children. Each coin ends up live with checkShowItems set, meaning its reveal is still pending.
TEST_F(Obstacles, AGroupSubstituteRestartsEachChildAsAPickup) {
  Modules::statusGame = StatusGame::play;
  BarrierController* b = Standing(50);
  b->percentShow = 0;
  Node* group = scene.CreateNode("Coins");
  std::vector<ItemInformation*> coins;
  for (int i = 0; i < 3; ++i) {
    Node* c = scene.CreateNode("Coin", group);
    c->localPosition = {0, 0, 50.0f + i};
    scene.CreateNode("Mesh", c);
    coins.push_back(c->AddComponent<ItemInformation>());
    // Each coin is hidden as well as the group, so activating the group alone would not satisfy
    // the checks on the children.
    c->SetActive(false);
  }
  group->SetActive(false);
  b->objectOther = group;
  b->CallStart();
  EXPECT_TRUE(group->ActiveSelf());
  for (auto* c : coins) {
    EXPECT_TRUE(c->GetNode().ActiveSelf());
    EXPECT_TRUE(c->startNow);
    EXPECT_TRUE(c->checkShowItems);
  }
}

// During a rocket flight a length of exactly 3 is left out and 3.01 stays. Among pickups, the one
// marked heightItem stays while the unmarked one is hidden, although both are 60 ahead.
TEST_F(Obstacles, FlightsLeaveOutShortObstaclesAndGroundPickups) {
  Modules::statusGame = StatusGame::play;
  Modules::useRocket = true;
  BarrierController* three = Standing(50, 3.0f);
  BarrierController* longer = Standing(50, 3.01f);
  three->CallStart();
  longer->CallStart();
  EXPECT_FALSE(three->GetNode().ActiveSelf());
  EXPECT_TRUE(longer->GetNode().ActiveSelf());
  Node* ground = scene.CreateNode("Ground");
  ground->localPosition = {0, 0, 60};
  auto* groundCoin = ground->AddComponent<ItemInformation>();
  Node* air = scene.CreateNode("Air");
  air->localPosition = {0, 21, 60};
  auto* airCoin = air->AddComponent<ItemInformation>();
  airCoin->heightItem = true;
  groundCoin->CallStart();
  airCoin->CallStart();
  EXPECT_FALSE(ground->ActiveSelf());
  EXPECT_TRUE(air->ActiveSelf());
}

// The move per fixed step is speedMove times speedGame, here -0.5 * 1.2 = -0.6, with no factor for
// the step time. The range limit of 100 is measured to the near end and is inclusive.
TEST_F(Obstacles, AnOncomingObstacleDrivesOncePastTheRunRange) {
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1.2f;
  BarrierController* b = Standing(100.5f, 10);
  b->speedMove = -0.5f;
  b->CallStart();
  float z = b->GetNode().Position().z;
  scene.FixedStep();
  EXPECT_FLOAT_EQ(b->GetNode().Position().z, z) << "its near end is still beyond 100";
  // The centre goes from 105.5 to 105, so with a half length of 5 the near end is exactly on the
  // limit. The next two steps then reach 104.4 and 103.8.
  b->GetNode().localPosition.z -= 0.5f;  // near end at 100
  z = b->GetNode().Position().z;
  scene.FixedStep();
  EXPECT_NEAR(b->GetNode().Position().z, z - 0.6f, 1e-4);
  scene.FixedStep();
  EXPECT_NEAR(b->GetNode().Position().z, z - 1.2f, 1e-4);
}

TEST_F(Obstacles, AnObstacleHidesWhenItsFarEndIsTenPlusItsMarginBehind) {
  Modules::statusGame = StatusGame::play;
  BarrierController* b = Standing(0, 4);
  b->farMoreHide = 2;
  b->CallStart();
  // This gives z = -13.99. With a half length of 2 the far end is at -11.99, just inside the limit
  // of 10 + 2 behind. The later shift of 0.02 takes it to -12.01, and the obstacle hides.
  b->GetNode().localPosition.z = -4 - 10 - 2 + 2 + 0.01f;  // near end just short of -16
  scene.FixedStep();
  EXPECT_TRUE(b->GetNode().ActiveSelf());
  b->GetNode().localPosition.z -= 0.02f;
  scene.FixedStep();
  EXPECT_FALSE(b->GetNode().ActiveSelf());
}

// statusPlay records that the decision was taken, not that the lights came on: it becomes true
// even when the hero is in another lane. Until CallStart runs again, moving into the lane changes
// nothing.
TEST_F(Obstacles, TheWarningIsDecidedOnceForTheLaneTheHeroIsIn) {
  Modules::statusGame = StatusGame::play;
  BarrierController* b = Standing(80, 1);
  Node* lights = scene.CreateNode("Lights", &b->GetNode());
  b->listLights = lights;
  b->CallStart();
  EXPECT_FALSE(lights->ActiveSelf());
  hero->localPosition = {5.0f, 0, 0};  // the next lane: 5 aside is not less than 5
  b->GetNode().localPosition.z = 70;
  scene.FixedStep();
  EXPECT_TRUE(b->statusPlay);
  EXPECT_FALSE(lights->ActiveSelf());
  hero->localPosition = {0, 0, 0};
  scene.FixedStep();
  EXPECT_FALSE(lights->ActiveSelf()) << "decided once per appearance";
  // Restarting opens a new appearance and a new decision. The hero is now at x = 0, in line with
  // the obstacle, so this time the lights come on.
  b->CallStart();
  b->GetNode().localPosition.z = 69;
  scene.FixedStep();
  EXPECT_TRUE(lights->ActiveSelf());
}

TEST_F(Obstacles, TheSignalLightCyclesRedGreenYellowRed) {
  Node* lamp = scene.CreateNode("Lamp");
  auto* renderer = lamp->AddComponent<MeshRenderer>();
  auto* light = lamp->AddComponent<ChangeLightFence>();
  light->lightYellow = Color{1, 0.8f, 0, 1};
  // Both values are 1, so each colour lasts one second, which matches the ten 0.1 s frames between
  // samples. Five samples cover the full cycle and its first repeat.
  light->timeChange = {1.0f, 1.0f};
  scene.Frame(0.01f);  // Start
  std::vector<Color> seen{renderer->tint};
  for (int i = 0; i < 4; ++i) {
    for (int f = 0; f < 10; ++f) scene.Frame(0.1f);
    seen.push_back(renderer->tint);
  }
  EXPECT_EQ(seen, (std::vector<Color>{light->lightRed, light->lightGreen, *light->lightYellow,
                                      light->lightRed, light->lightGreen}));
}

class Pickups : public WorldScene {
 protected:
  // The Mesh node becomes child 0. The reveal switches that child while the coin's own node stays
  // active, so the tests below look at Child(0).
  ItemInformation* Coin(float z, float y = 0) {
    Node* n = scene.CreateNode("Coin");
    n->localPosition = {0, y, z};
    scene.CreateNode("Mesh", n);
    return n->AddComponent<ItemInformation>();
  }
};

struct RevealCase {
  float z;
  bool revealed;
};
class Reveal : public Pickups, public testing::WithParamInterface<RevealCase> {};

// CallStart hides the mesh and leaves the coin waiting; the next fixed step reveals it if 0 < z <=
// 50. checkShowItems stays true while it waits and turns false once revealed.
TEST_P(Reveal, CoinsPopUpFiftyUnitsAhead) {
  Modules::statusGame = StatusGame::play;
  ItemInformation* coin = Coin(GetParam().z);
  coin->CallStart();
  EXPECT_FALSE(coin->GetNode().Child(0)->ActiveSelf());
  scene.FixedStep();
  EXPECT_EQ(coin->GetNode().Child(0)->ActiveSelf(), GetParam().revealed);
  EXPECT_EQ(coin->checkShowItems, !GetParam().revealed);
}

// Pins both ends of the range: 50 counts as inside and 0 as outside, so a coin level with the hero
// or behind does not pop up.
INSTANTIATE_TEST_SUITE_P(Cases, Reveal,
                         testing::Values(RevealCase{50.0f, true}, RevealCase{50.01f, false},
                                         RevealCase{0.001f, true}, RevealCase{0.0f, false},
                                         RevealCase{-3.0f, false}));

TEST_F(Pickups, JetpackKeepsGroundCoinsHiddenUntilItEnds) {
  Modules::statusGame = StatusGame::play;
  ItemInformation* coin = Coin(60);
  // Started before the rocket is switched on. With useRocket already set, CallStart would hide the
  // whole ground coin and there would be no pending reveal to test.
  coin->CallStart();
  coin->GetNode().localPosition.z = 40;
  Modules::useRocket = true;
  scene.FixedStep();
  EXPECT_FALSE(coin->GetNode().Child(0)->ActiveSelf());
  // At 40 the coin is within reveal range throughout, so ending the flight is the one change that
  // lets the mesh appear.
  Modules::useRocket = false;
  scene.FixedStep();
  EXPECT_TRUE(coin->GetNode().Child(0)->ActiveSelf());
}

TEST_F(Pickups, APassedPickupHidesTenBehindAndTheVisualSpins) {
  Modules::statusGame = StatusGame::play;
  Node* n = scene.CreateNode("Key");
  n->localPosition = {0, 0, -9.99f};
  Node* mesh = scene.CreateNode("Mesh", n);
  auto* key = n->AddComponent<ItemInformation>();
  key->typeItem = TypeItems::key;
  key->meshShow = mesh;
  key->speedRotate = 50;
  // Marked live directly, without CallStart, so the fixed step handles the key from exactly the
  // state built here.
  key->startNow = true;
  scene.FixedStep();
  EXPECT_TRUE(n->ActiveSelf());
  EXPECT_NEAR(mesh->LocalEulerAngles().y, 1.0f, 1e-3);  // 50 °/s for 0.02 s
  // The limit is inclusive: -9.99 was still shown, -10 hides.
  n->localPosition.z = -10;
  scene.FixedStep();
  EXPECT_FALSE(n->ActiveSelf());
  // Undoes the spin, so a reused pickup starts from the same orientation instead of the angle it
  // had when it was passed.
  key->ResetItem();
  EXPECT_EQ(mesh->localRotation, Quaternion::Identity());
}

TEST_F(Pickups, MissionAndChallengeTokensTakeTheCurrentLook) {
  Modules::statusGame = StatusGame::play;
  Node* missionModel = scene.CreateTemplateNode("MissionLook");
  Node* letterA = scene.CreateTemplateNode("LetterA");
  Node* letterB = scene.CreateTemplateNode("LetterB");
  Modules::listMissions = {{"icon0", missionModel}, {"icon1", missionModel}};
  Modules::indexItemMissions = 1;
  Modules::listChallenge = {{"A", letterA}, {"B", letterB}};
  // The token takes the first required letter not yet collected. With A collected that is index 1,
  // "B", whose look is then found by name in listChallenge.
  Modules::listTextRequire = {"A", "B", "C"};
  Modules::listTextColect = {"A"};

  auto make = [&](TypeItems kind) {
    Node* n = scene.CreateNode("Token");
    n->localPosition = {0, 0, 60};
    auto* item = n->AddComponent<ItemInformation>();
    item->typeItem = kind;
    return item;
  };
  ItemInformation* mission = make(TypeItems::missions);
  mission->CallStart();
  EXPECT_FALSE(mission->GetNode().ActiveSelf()) << "no mission is active";
  Modules::dataMissionsUse = "1;2;3;4;5;6";
  // The first CallStart hid the token for want of an active mission, so it is switched on before
  // being asked again.
  mission->GetNode().SetActive(true);
  mission->CallStart();
  ASSERT_NE(mission->meshShow, nullptr);
  EXPECT_EQ(mission->meshShow->name, "MissionLook");
  EXPECT_EQ(mission->meshShow->Parent(), &mission->GetNode());

  Modules::dataChallengeUse = "1;2;3;4;5";
  ItemInformation* letter = make(TypeItems::challenge);
  letter->CallStart();
  EXPECT_TRUE(letter->GetNode().ActiveSelf());
  EXPECT_EQ(letter->valueText, "B");
  EXPECT_EQ(letter->indexText, 1);
  EXPECT_EQ(letter->meshShow->name, "LetterB");
  Modules::listTextColect = {"A", "B"};
  letter->CallStart();  // "C" has no look: hidden, still live
  EXPECT_FALSE(letter->GetNode().ActiveSelf());
  EXPECT_TRUE(letter->startNow);
}

struct ResetCase {
  int insteads, displays, perFrame;
  int frames;  // frames the spread-out reset takes
};
class SpreadReset : public WorldScene, public testing::WithParamInterface<ResetCase> {};

// The work is insteads + displays + 2 steps, done perFrame at a time and rounded up to whole
// frames. For 4, 5 and 10 that is 11 steps, so 2 frames; for 10, 10 and 1 it is 22 steps and 22
// frames.
TEST_P(SpreadReset, TakesInsteadsPlusDisplaysPlusTwoSteps) {
  const ResetCase& c = GetParam();
  Modules::statusGame = StatusGame::play;
  TerrainInformation* t = Template("S", 100);
  t->handelPerTime = c.perFrame;
  for (int i = 0; i < c.displays; ++i) AddItem(t, 10.0f + i);
  for (int i = 0; i < c.insteads; ++i)
    scene.CreateNode("Sub", t->containInsteads)->AddComponent<ItemInformation>();
  Scenes({{"S"}});
  TerrainInformation* s = Instance(0, 0);
  s->GetNode().SetActive(true);
  // Hidden beforehand so that the closing check proves the reset itself switched every display
  // back on.
  for (Node* d : s->listDisplays) d->SetActive(false);
  s->Restart(true);
  int frames = 0;
  // The cap of 100 turns a reset that never finishes into a failed frame count instead of an
  // endless loop.
  while (s->startReset && frames < 100) {
    scene.Frame(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(frames, c.frames);
  for (Node* d : s->listDisplays) EXPECT_TRUE(d->ActiveSelf());
  for (Node* i : s->listInsteads) EXPECT_FALSE(i->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpreadReset,
                         testing::Values(ResetCase{3, 5, 10, 1}, ResetCase{4, 5, 10, 2},
                                         ResetCase{0, 0, 10, 1}, ResetCase{0, 8, 10, 1},
                                         ResetCase{0, 9, 10, 2}, ResetCase{10, 10, 1, 22}));

// The collected order is the segment's own displays, then the coins inside their rows, then
// listObjectChilds. D0 comes first although it is added last, so the order does not follow
// creation.
TEST_F(WorldScene, GetStartCollectsInAuthoredOrder) {
  TerrainInformation* t = Template("S", 100);
  Node* coins = scene.CreateNode("Coins", &t->GetNode());
  Node* row = scene.CreateNode("Row", coins);
  for (int i = 0; i < 2; ++i) scene.CreateNode("C" + std::to_string(i), row)->AddComponent<ItemInformation>();
  t->coinDisplays = coins;
  Node* extra = scene.CreateNode("Extra", &t->GetNode());
  extra->AddComponent<ItemInformation>();
  Node* group = scene.CreateNode("Group", &t->GetNode());
  scene.CreateNode("G0", group)->AddComponent<BarrierController>();
  // The two entries cover both forms: extra has a component and is collected itself, while group
  // has none and contributes its child G0.
  t->listObjectChilds = {extra, group};
  AddBarrier(t, 7)->GetNode().name = "D0";
  Scenes({{"S"}});
  TerrainInformation* s = Instance(0, 0);
  std::vector<std::string> names;
  for (Node* n : s->listDisplays) names.push_back(n->name);
  EXPECT_EQ(names, (std::vector<std::string>{"D0", "C0", "C1", "Extra", "G0"}));
  // Origin points share the index of listDisplays, so entry 0 belongs to D0 and keeps its authored
  // z of 7.
  EXPECT_EQ(s->listOriginPointDisplays[0], (Vector3{0, 0, 7}));
  EXPECT_FALSE(s->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace dashra
