// The airborne coin line during flights, the coin magnets and the sinking tiles of the bonus road.

#include "WorldScene.hpp"

#include "app/SceneWiring.hpp"
#include "core/GameLayers.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Text.hpp"
#include "world/BonusRoadDown.hpp"
#include "world/HighItemsController.hpp"
#include "world/MagnetController.hpp"
#include "world/MoveToMagnet.hpp"

namespace dashra {
namespace {

// Two fixtures step a small world frame by frame and read the outcome from node state and the
// Modules globals. Airborne fills a HighItemsController with inactive coins and slides the track
// back by hand, so that the layer puts coins out one after another. Magnets hangs a
// MagnetController under the hero and lets whole frames carry a coin through pull, arrival and
// count. Flags in Modules tell the code which flight or power is on, so a test sets them before it
// steps. The last test uses WorldScene directly and lets a physics body set off a sinking tile.
class Airborne : public WorldScene {
 protected:
  void SetUp() override {
    WorldScene::SetUp();
    Template("A", 1000);
    Scenes({{"A", "A", "A", "A", "A"}});
    Modules::statusGame = StatusGame::play;
    // Lays the track from the template and scene list given just above. The lane test reads
    // listShowTerrain.back() as the parent of the first coin, so this must come before a step puts
    // coins out.
    track->ResetTerrain();
    layerNode = scene.CreateNode("Airborne");
    layer = layerNode->AddComponent<HighItemsController>();
    layer->terrainController = track;
    Modules::poolOthers = layerNode;
    // Forty coins are more than a measured stretch needs: at most 29 in a lane, one half-way and
    // one in the next lane make 31.
    for (int i = 0; i < 40; ++i) layer->listCoins.push_back(Pickup(TypeItems::coin));
  }
  // The node starts inactive, so Shown and ShownItems count only what the layer itself has put
  // out.
  Node* Pickup(TypeItems kind) {
    Node* n = scene.CreateNode("Air", layerNode);
    scene.CreateNode("Mesh", n);
    auto* item = n->AddComponent<ItemInformation>();
    item->typeItem = kind;
    item->heightItem = true;
    n->SetActive(false);
    return n;
  }
  // Steps until the next coin is put out; the track moves the line back between them.
  Node* NextCoin() {
    // A new coin is noticed by the change of oldIndexCoins, which is also its index in listCoins.
    int before = layer->oldIndexCoins;
    for (int i = 0; i < 200; ++i) {
      // Coins hang under the track's segments, so moving the segments by one unit carries the line
      // along and makes room for the next coin.
      for (TerrainInformation* t : track->listShowTerrain) t->GetNode().localPosition.z -= 1.0f;
      scene.FixedStep();
      if (layer->oldIndexCoins != before) return layer->listCoins[layer->oldIndexCoins];
    }
    // No coin came in 200 units of travel. The counting loop of the lane test ends on this null
    // instead of running on.
    return nullptr;
  }
  size_t Shown() const {
    size_t n = 0;
    for (Node* c : layer->listCoins) n += c->ActiveSelf();
    return n;
  }
  std::vector<Node*> ShownItems() const {
    std::vector<Node*> out;
    for (Node* i : layer->listItems)
      if (i->ActiveSelf()) out.push_back(i);
    return out;
  }
  Node* layerNode = nullptr;
  HighItemsController* layer = nullptr;
};

TEST_F(Airborne, TheLineStartsAheadAndChangesLaneAfterFifteenToTwentyNineCoins) {
  for (int seed = 1; seed <= 12; ++seed) {
    Random::Seed(seed);
    // The layer is reused for all twelve seeds. Lane and coin index go back to zero here, so that
    // listCoins[0] is the first coin again and the run starts in the middle lane.
    layer->ResetAllItems();
    layer->indexLane = layer->oldLane = 0;
    layer->oldIndexCoins = 0;
    Modules::useJumper = true;
    scene.FixedStep();
    Node* first = layer->listCoins[0];
    ASSERT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->Position(), (Vector3{0, layer->heighItems, layer->farMaxItems}));
    EXPECT_EQ(first->Parent(), &track->listShowTerrain.back()->GetNode());
    int total = layer->totalCoinLane;
    EXPECT_GE(total, 15);
    EXPECT_LE(total, 29);
    // The first coin is already out and counts as one. The loop adds the coins still at x = 0 and
    // stops at the first one off the middle, so inLane must come to the length the layer drew in
    // totalCoinLane.
    int inLane = 1;
    Node* coin = nullptr;
    while ((coin = NextCoin()) && coin->Position().x == 0) ++inLane;
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(inLane, total) << "seed " << seed;
    EXPECT_FLOAT_EQ(std::fabs(coin->Position().x), 2.5f) << "one coin half-way";
    Node* next = NextCoin();
    ASSERT_NE(next, nullptr);
    // The change of lane takes two coins: 2.5 and then 5, or -2.5 and then -5.
    EXPECT_FLOAT_EQ(next->Position().x, coin->Position().x * 2);
    // With the flight flag off, a single step must hide the whole line and lock the layer.
    Modules::useJumper = false;
    scene.FixedStep();
    EXPECT_EQ(Shown(), 0u);
    EXPECT_TRUE(layer->lockAllItem);
  }
}

TEST_F(Airborne, OnTheTrampolineTwoPowerUpsComeBesideTheEighthCoinFlyingOnesIncluded) {
  std::vector<Node*> items{Pickup(TypeItems::jetpack), Pickup(TypeItems::hoverbike)};
  layer->listItems = items;
  Modules::useJumper = true;
  scene.FixedStep();
  // The step above put out the first coin, so these calls bring coins two to seven, and the
  // power-ups must wait for the eighth.
  for (int i = 2; i <= 7; ++i) {
    NextCoin();
    EXPECT_TRUE(ShownItems().empty()) << "coin " << i;
  }
  Node* eighth = NextCoin();
  ASSERT_EQ(layer->runCoinLane, 8);
  std::vector<Node*> shown = ShownItems();
  ASSERT_EQ(shown.size(), 2u);
  // Sorted, because the test leaves open which item goes to which side. A lane holds at least 15
  // coins, so at the eighth the line is still in the middle and the free lanes are at -5 and 5.
  std::vector<float> xs{shown[0]->Position().x, shown[1]->Position().x};
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-5, 5})) << "the line is in the middle";
  EXPECT_FLOAT_EQ(shown[0]->Position().z, eighth->Position().z);
}

TEST_F(Airborne, WithoutTheTrampolineFlyingPowerUpsAreLeftOutAndTheChanceRules) {
  layer->listItems = {Pickup(TypeItems::jetpack), Pickup(TypeItems::magnet)};
  Modules::useRocket = true;
  int appeared = 0;
  // The first twenty runs have a chance of 0 and the other twenty a chance of 100, so the total
  // must be exactly twenty: one magnet in each later run. The jetpack must not turn up in either
  // half.
  for (int run = 0; run < 40; ++run) {
    layer->percentItems = run < 20 ? 0 : 100;
    layer->ResetAllItems();
    layer->oldIndexCoins = 0;
    scene.FixedStep();
    // One coin came with the step above; seven more reach the eighth, where power-ups are put out.
    for (int i = 0; i < 7; ++i) NextCoin();
    for (Node* n : ShownItems()) {
      EXPECT_EQ(n->GetComponent<ItemInformation>()->typeItem, TypeItems::magnet);
      EXPECT_GE(run, 20);
      ++appeared;
    }
  }
  EXPECT_EQ(appeared, 20);
}

TEST_F(Airborne, TheHubResetHookClearsTheLayer) {
  Modules::useJumper = true;
  scene.FixedStep();
  ASSERT_EQ(Shown(), 1u);
  // The test calls the hook and not the layer's own reset, so it fails if the wiring does not lead
  // to this layer.
  SceneWiring::WireAirborneLayer(layer);
  ASSERT_TRUE(Modules::hooks.resetAllItems);
  Modules::hooks.resetAllItems();
  EXPECT_EQ(Shown(), 0u);
}

TEST_F(Airborne, EffectPoolsPlayTheFirstIdleEffectAndSkipWhenAllAreBusy) {
  for (int i = 0; i < 2; ++i) {
    Node* effect = scene.CreateNode("Eat", layerNode);
    Node* burst = scene.CreateNode("Burst", effect);
    auto* system = burst->AddComponent<ParticleSystem>();
    // No frame runs between the three calls below, so with a duration of one second both effects
    // are still busy at the third call, and its position must not overwrite either of the first
    // two.
    system->duration = 1;
    layer->listParEatCoins.push_back(effect);
  }
  layer->PlayEffectEatCoins({1, 2, 3});
  layer->PlayEffectEatCoins({4, 5, 6});
  layer->PlayEffectEatCoins({7, 8, 9});
  EXPECT_EQ(layer->listParEatCoins[0]->Position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(layer->listParEatCoins[1]->Position(), (Vector3{4, 5, 6}));
}

// A hero at the middle of the track, a coin counter and one segment to hold the coins. The segment
// matters because a pulled coin leaves it and has to come back to it.
class Magnets : public WorldScene {
 protected:
  void SetUp() override {
    WorldScene::SetUp();
    Modules::statusGame = StatusGame::play;
    // Kinematic, so that forces and gravity leave the hero where the test puts it and distances to
    // the coins stay known.
    hero->AddComponent<Rigidbody>()->isKinematic = true;
    hero->localPosition = {0, 1, 0};
    Node* counter = scene.CreateNode("Coins");
    counterText = counter->AddComponent<Text>();
    Modules::textCoinPlay = counter;
    segment = scene.CreateNode("Segment");
  }
  // The Mesh child is what makes a coin visible: the first test hides a coin by switching off
  // child 0. startNow begins true so that its clearing on arrival can be seen.
  ItemInformation* Coin(Vector3 at) {
    Node* n = scene.CreateNode("Coin", segment);
    n->localPosition = at;
    scene.CreateNode("Mesh", n);
    auto* collider = n->AddComponent<BoxCollider>();
    collider->isTrigger = true;
    auto* item = n->AddComponent<ItemInformation>();
    item->startNow = true;
    return item;
  }
  MagnetController* Magnet(TypeMagnet kind) {
    Node* n = scene.CreateNode("Magnet", hero);
    auto* m = n->AddComponent<MagnetController>();
    m->typeMagnet = kind;
    // Quick enough for a near coin to arrive within the 30 frames of the first test. Tests that
    // need a coin still on its way lower it to 0.01.
    m->speedMove = 0.5f;
    return m;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(0.02f);
  }
  Text* counterText = nullptr;
  Node* segment = nullptr;
};

TEST_F(Magnets, TheMagnetPullsEveryVisibleCoinInReachAndCountsItOnArrival) {
  ItemInformation* near = Coin({3, 0, 4});
  ItemInformation* hidden = Coin({-2, 0, 3});
  hidden->GetNode().Child(0)->SetActive(false);
  ItemInformation* far = Coin({0, 0, 30});
  Magnet(TypeMagnet::magnet);
  // One frame is enough to start a pull but not to finish it, so the state on the way can be
  // checked: off the track, collider off.
  Steps(1);
  EXPECT_TRUE(near->IsPulled());
  EXPECT_EQ(near->GetNode().Parent(), &scene.Root()) << "taken off the track";
  EXPECT_FALSE(near->GetNode().GetComponent<BoxCollider>()->Enabled());
  EXPECT_FALSE(hidden->IsPulled());
  EXPECT_FALSE(far->IsPulled());
  // After 0.6 s the coin has arrived and been put back for reuse. The count of 1 also shows that
  // the hidden and the far coin were not gathered.
  Steps(30);
  EXPECT_FALSE(near->GetNode().ActiveSelf());
  EXPECT_EQ(near->GetNode().Parent(), segment) << "back under its segment";
  EXPECT_TRUE(near->GetNode().GetComponent<BoxCollider>()->Enabled());
  EXPECT_FALSE(near->startNow);
  EXPECT_EQ(Modules::coinPlayer, 1);
  EXPECT_EQ(counterText->text, "1");
}

TEST_F(Magnets, SneakersOnlyGatherCoinsJustPassedInTheHerosLane) {
  // The hero is at x = 0, z = 0. One coin lies ahead, one is behind but a lane away, and only the
  // one 0.4 to the side and 2 behind fits both conditions.
  ItemInformation* ahead = Coin({0, 0, 3});
  ItemInformation* aside = Coin({5, 0, -2});
  ItemInformation* passed = Coin({0.4f, 0, -2});
  Magnet(TypeMagnet::sneaker);
  Steps(1);
  EXPECT_FALSE(ahead->IsPulled());
  EXPECT_FALSE(aside->IsPulled());
  EXPECT_TRUE(passed->IsPulled());
}

TEST_F(Magnets, TheHoverboardFieldRestsWhileTheMagnetOrSneakersAreOn) {
  ItemInformation* passed = Coin({0, 0, -2});
  Magnet(TypeMagnet::hoverboard);
  Modules::useMagnet = true;
  Steps(10);
  EXPECT_FALSE(passed->IsPulled());
  Modules::useMagnet = false;
  Modules::usePower = true;
  Steps(10);
  EXPECT_FALSE(passed->IsPulled());
  EXPECT_TRUE(passed->GetNode().ActiveSelf());
  // The same coin is gathered once both flags are off, which shows that the flags held the field
  // back and not the distance.
  Modules::usePower = false;
  Steps(10);
  EXPECT_EQ(Modules::coinPlayer, 1) << "pulled in and counted";
}

TEST_F(Magnets, APulledCoinWhoseRunEndsIsHiddenWithoutCounting) {
  ItemInformation* coin = Coin({4, 0, 6});
  MagnetController* magnet = Magnet(TypeMagnet::magnet);
  magnet->speedMove = 0.01f;
  Steps(1);
  ASSERT_TRUE(coin->IsPulled());
  // The run ends while the coin is still on its way, so a single frame must hide it and end the
  // pull with no coin credited.
  Modules::statusGame = StatusGame::over;
  Steps(1);
  EXPECT_FALSE(coin->GetNode().ActiveSelf());
  EXPECT_FALSE(coin->IsPulled());
  EXPECT_EQ(Modules::coinPlayer, 0);
}

TEST_F(Magnets, AMagnetThatGoesAwayEndsItsPulls) {
  ItemInformation* coin = Coin({4, 0, 6});
  MagnetController* magnet = Magnet(TypeMagnet::magnet);
  magnet->speedMove = 0.01f;
  Steps(1);
  ASSERT_TRUE(coin->IsPulled());
  // A pulled coin hangs under the scene's root and not under the magnet, so it outlives the magnet
  // and has to be hidden by the end of the pull.
  Destroy(&magnet->GetNode());
  Steps(2);
  EXPECT_FALSE(coin->GetNode().ActiveSelf());
  EXPECT_EQ(Modules::coinPlayer, 0);
}

TEST_F(WorldScene, ASinkingTileDipsRecoversAndDropsAway) {
  Node* tile = scene.CreateNode("Tile");
  auto* collider = tile->AddComponent<BoxCollider>();
  (void)collider;
  auto* down = tile->AddComponent<BonusRoadDown>();
  down->timeFall = {0.1f, 0.1f};
  // A tiny frame lets the tile run once while nothing touches it, so that the hero's body arrives
  // as a new contact.
  scene.Frame(0.001f);
  Node* body = scene.CreateNode("HeroBody");
  body->layer = kLayerHero;
  // With boxes of size 1 the tile's top is at 0.5 and the body's bottom at 0.4, so they overlap by
  // 0.1 and touch. Gravity is off below, so the body keeps this height.
  body->localPosition = {0, 0.9f, 0};
  body->AddComponent<BoxCollider>();
  auto* rb = body->AddComponent<Rigidbody>();
  rb->useGravity = false;
  float lowest = 0;
  for (int i = 0; i < 30; ++i) {  // 0.6 s: dip 0.2 s, rise 0.4 s
    scene.Frame(0.02f);
    lowest = std::min(lowest, tile->localPosition.y);
    if (i == 0) {
      EXPECT_TRUE(down->statusRun);
    }
  }
  EXPECT_NEAR(lowest, -3.2f, 0.4f);
  EXPECT_NEAR(tile->localPosition.y, 0, 0.7f) << "back up, within a frame's motion";
  EXPECT_FALSE(down->GetStatusTrap());
  // Three more seconds: after its recovery the tile must drop for good and report itself as a
  // trap.
  for (int i = 0; i < 150; ++i) scene.Frame(0.02f);
  EXPECT_TRUE(down->GetStatusTrap());
  EXPECT_NEAR(tile->localPosition.y, -140, 3);
  // Hiding and showing the node must clear the trap state and the height, so that the tile can be
  // used again.
  tile->SetActive(false);
  tile->SetActive(true);
  EXPECT_FALSE(down->GetStatusTrap());
  EXPECT_EQ(tile->localPosition.y, 0) << "shown again, level";
}

}  // namespace
}  // namespace dashra
