// Stepping the box world: landings, contacts, triggers and their ends, bodies and determinism.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Collision.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "support/CaseName.hpp"

namespace dashra {
namespace {

// Writes every contact and trigger report it receives as "<tag><what> <other node>".
class ContactLog : public ComponentOf<ContactLog> {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  std::vector<Collision> enters;
  std::function<void(Collider&)> onTriggerEnter;
  std::function<void(const Collision&)> onCollisionEnter;

  void OnCollisionEnter(const Collision& c) override {
    enters.push_back(c);
    Add("enter", c.collider);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit(const Collision& c) override { Add("exit", c.collider); }
  void OnTriggerEnter(Collider& other) override {
    Add("trigger-enter", &other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Collider& other) override { Add("trigger-exit", &other); }

 private:
  void Add(const char* what, Collider* other) {
    if (log) log->push_back(tag + what + " " + other->GetNode().name);
  }
};

Node* MakeBox(Scene& scene, const std::string& name, Vector3 position, Vector3 scale, Node* parent = nullptr,
              bool trigger = false) {
  Node* n = scene.CreateNode(name, parent);
  n->localPosition = position;
  n->localScale = scale;
  n->AddComponent<BoxCollider>()->isTrigger = trigger;
  return n;
}

struct Hero {
  Node* node = nullptr;
  Node* shapeNode = nullptr;  // where the collision shape sits (the body's node or a child)
  Rigidbody* body = nullptr;
  BoxCollider* shape = nullptr;
  ContactLog* log = nullptr;
};

// A unit box body standing on nothing yet; its collision shape on a child node when asked.
Hero MakeHero(Scene& scene, Vector3 position, std::vector<std::string>& log, bool shapeOnChild = false) {
  Hero h;
  h.node = scene.CreateNode("Hero");
  h.node->localPosition = position;
  h.body = h.node->AddComponent<Rigidbody>();
  h.shapeNode = shapeOnChild ? scene.CreateNode("Shape", h.node) : h.node;
  h.shape = h.shapeNode->AddComponent<BoxCollider>();
  h.log = h.node->AddComponent<ContactLog>();
  h.log->log = &log;
  return h;
}

void Steps(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.FixedStep();
}

TEST(PhysicsWorldTest, LandsOnAFloorAndStandsStillWithOneContact) {
  std::vector<std::string> log;
  Scene scene;
  MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 30});
  Hero hero = MakeHero(scene, {0, 4, 0}, log);
  Steps(scene, 100);  // 3.5 units of fall take about 0.85 s
  ASSERT_EQ(log, (std::vector<std::string>{"enter Floor"}));
  EXPECT_NEAR(hero.node->localPosition.y, 0.5f, 1e-4f);
  Vector3 rest = hero.node->localPosition;
  Steps(scene, 200);
  EXPECT_EQ(hero.node->localPosition, rest);  // not even a rounding's worth of jitter
  EXPECT_EQ(hero.body->velocity.y, 0.0f);
  EXPECT_EQ(log.size(), 1u);
  // The contact point lies on the hero's feet, in the collision shape's own coordinates.
  Vector3 local = hero.shapeNode->InverseTransformPoint(hero.log->enters[0].point);
  EXPECT_NEAR(local.y, -0.5f, 0.01f);
  EXPECT_NEAR(local.x, 0.0f, 1e-4f);
  EXPECT_EQ(hero.log->enters[0].contactCount, 1);
  EXPECT_EQ(hero.log->enters[0].thisCollider, hero.shape);
}

TEST(PhysicsWorldTest, AFloorMovedAwayUnderTheHeroEndsTheContactOnceAndTheHeroFalls) {
  std::vector<std::string> log;
  Scene scene;
  // The track moves towards -z under the hero, as the game scrolls it.
  Node* track = scene.CreateNode("Track");
  Node* floor = MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 10}, track);
  Hero hero = MakeHero(scene, {0, 0.5f, 0}, log);
  Steps(scene, 2);
  ASSERT_EQ(log, (std::vector<std::string>{"enter Floor"}));
  for (int i = 0; i < 40; ++i) {  // 0.25 units a step: the floor's far end passes z = -0.5 at step 23
    track->localPosition.z -= 0.25f;
    scene.FixedStep();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor", "exit Floor"}));
  EXPECT_LT(hero.node->localPosition.y, 0.0f);
  EXPECT_LT(floor->Position().z + 5.0f, -0.5f);
}

struct FastFall {
  float thickness;
  float speed;  // units per second downwards
};

class PhysicsFastFallTest : public ::testing::TestWithParam<FastFall> {};

TEST_P(PhysicsFastFallTest, IsCaughtByTheFloorWhateverItsThickness) {
  std::vector<std::string> log;
  Scene scene;
  float t = GetParam().thickness;
  MakeBox(scene, "Floor", {0, -t * 0.5f, 0}, {6, t, 6});
  Hero hero = MakeHero(scene, {0, 30, 0}, log);
  hero.body->velocity = {0, -GetParam().speed, 0};
  Steps(scene, 120);
  EXPECT_NEAR(hero.node->localPosition.y, 0.5f, 1e-3f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor"}));
}

INSTANTIATE_TEST_SUITE_P(Floors, PhysicsFastFallTest,
                         ::testing::Values(FastFall{1.0f, 50}, FastFall{0.05f, 500}, FastFall{0.01f, 5000},
                                           FastFall{0.001f, 20000}));

// Where a side or frontal touch lands in the hero's collision-shape coordinates.
struct TouchCase {
  const char* name;
  Vector3 boxPosition, boxScale;
  Vector3 heroVelocity;  // gravity is off: only this moves the hero
  Vector3 boxStep;       // the box's own motion per step (the track, an oncoming obstacle)
  int axis;              // the axis the point must lie on ...
  float side;            // ... at this coordinate
};

class PhysicsTouchTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(PhysicsTouchTest, GivesAContactPointOnTheTouchedSide) {
  const TouchCase& c = GetParam();
  std::vector<std::string> log;
  Scene scene;
  Node* box = MakeBox(scene, "Box", c.boxPosition, c.boxScale);
  Hero hero = MakeHero(scene, {0, 1, 0}, log, true);
  hero.body->useGravity = false;
  hero.body->velocity = c.heroVelocity;
  for (int i = 0; i < 60 && hero.log->enters.empty(); ++i) {
    box->localPosition += c.boxStep;
    scene.FixedStep();
  }
  ASSERT_EQ(log, (std::vector<std::string>{"enter Box"}));
  Vector3 local = hero.shapeNode->InverseTransformPoint(hero.log->enters[0].point);
  float coordinates[3] = {local.x, local.y, local.z};
  EXPECT_NEAR(coordinates[c.axis], c.side, 0.02f) << c.name;
  for (int other = 0; other < 3; ++other)
    if (other != c.axis) {
      EXPECT_LT(std::fabs(coordinates[other]), 0.05f) << c.name << " axis " << other;
    }
  // Held against the face: the box and the hero do not overlap after the step.
  Bounds a = hero.shape->bounds(), b = box->GetComponent<BoxCollider>()->bounds();
  float gaps[3] = {std::max(a.Min().x - b.Max().x, b.Min().x - a.Max().x),
                   std::max(a.Min().y - b.Max().y, b.Min().y - a.Max().y),
                   std::max(a.Min().z - b.Max().z, b.Min().z - a.Max().z)};
  EXPECT_GT(gaps[c.axis], -1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PhysicsTouchTest,
    ::testing::Values(
        TouchCase{"wall on the right", {3, 1, 0}, {1, 4, 4}, {8, 0, 0}, {}, 0, 0.5f},
        TouchCase{"wall on the left", {-3, 1, 0}, {1, 4, 4}, {-8, 0, 0}, {}, 0, -0.5f},
        TouchCase{"oncoming barrier in front", {0, 1, 6}, {4, 4, 1}, {}, {0, 0, -0.3f}, 2, 0.5f},
        TouchCase{"barrier overtaking from behind", {0, 1, -6}, {4, 4, 1}, {}, {0, 0, 0.3f}, 2, -0.5f},
        TouchCase{"ceiling above a rise", {0, 5, 0}, {4, 1, 4}, {0, 6, 0}, {}, 1, 0.5f}),
    testing::ByCaseName{});

TEST(PhysicsWorldTest, ATriggerIsEnteredOnceWhileTheBodyStaysInsideAndLeftOnce) {
  std::vector<std::string> log;
  Scene scene;
  Node* coin = MakeBox(scene, "Coin", {0, 0, 0}, {1, 1, 1}, nullptr, true);
  auto* coinLog = coin->AddComponent<ContactLog>();
  coinLog->log = &log;
  coinLog->tag = "coin:";
  Hero hero = MakeHero(scene, {0, 0, 0}, log);
  hero.body->useGravity = false;
  Steps(scene, 50);
  // Both sides hear it, the earlier collider (the coin) first.
  EXPECT_EQ(log, (std::vector<std::string>{"coin:trigger-enter Hero", "trigger-enter Coin"}));
  coin->localPosition.z = 5;
  Steps(scene, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"coin:trigger-enter Hero", "trigger-enter Coin",
                                           "coin:trigger-exit Hero", "trigger-exit Coin"}));
  EXPECT_EQ(hero.node->localPosition, (Vector3{0, 0, 0}));  // triggers never push
}

// Every way an object can stop taking part ends its contact or trigger exactly once, reported to
// both sides while both still exist; the ways that can be undone begin it again once.
struct EndCase {
  const char* name;
  bool trigger;
  std::function<void(Scene&, Node* object)> stop;
  std::function<void(Scene&, Node* object)> resume;  // empty for destruction
};

class PhysicsEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(PhysicsEndTest, EndsOnceAndResumesOnce) {
  const EndCase& c = GetParam();
  std::vector<std::string> log;
  Scene scene;
  Node* holder = scene.CreateNode("Holder");
  Node* object = MakeBox(scene, "Object", {0, -0.5f, 0}, {6, 1, 6}, holder, c.trigger);
  auto* objectLog = object->AddComponent<ContactLog>();
  objectLog->log = &log;
  objectLog->tag = "object:";
  Hero hero = MakeHero(scene, {0, 0.5f, 0}, log);
  if (c.trigger) hero.body->useGravity = false;
  Steps(scene, 3);
  std::string enter = c.trigger ? "trigger-enter" : "enter", exit = c.trigger ? "trigger-exit" : "exit";
  std::vector<std::string> expected{"object:" + enter + " Hero", enter + " Object"};
  ASSERT_EQ(log, expected) << c.name;
  c.stop(scene, object);
  expected.push_back("object:" + exit + " Hero");
  expected.push_back(exit + " Object");
  scene.Frame(0.02f);  // deferred destruction happens at the end of this frame
  Steps(scene, 3);
  EXPECT_EQ(log, expected) << c.name;
  if (!c.resume) return;
  c.resume(scene, object);
  Steps(scene, 3);
  expected.push_back("object:" + enter + " Hero");
  expected.push_back(enter + " Object");
  EXPECT_EQ(log, expected) << c.name;
}

std::vector<EndCase> EndCases() {
  std::vector<EndCase> cases;
  for (bool trigger : {false, true}) {
    cases.push_back({"collider disabled", trigger,
                     [](Scene&, Node* o) { o->GetComponent<BoxCollider>()->SetEnabled(false); },
                     [](Scene&, Node* o) { o->GetComponent<BoxCollider>()->SetEnabled(true); }});
    cases.push_back({"object hidden", trigger, [](Scene&, Node* o) { o->SetActive(false); },
                     [](Scene&, Node* o) { o->SetActive(true); }});
    cases.push_back({"parent hidden", trigger, [](Scene&, Node* o) { o->Parent()->SetActive(false); },
                     [](Scene&, Node* o) { o->Parent()->SetActive(true); }});
    cases.push_back({"object destroyed", trigger, [](Scene& s, Node* o) { s.Destroy(o); }, nullptr});
    cases.push_back(
        {"parent destroyed", trigger, [](Scene& s, Node* o) { s.Destroy(o->Parent()); }, nullptr});
    cases.push_back({"collider destroyed", trigger,
                     [](Scene& s, Node* o) { s.Destroy(o->GetComponent<BoxCollider>()); }, nullptr});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, PhysicsEndTest, ::testing::ValuesIn(EndCases()), [](const auto& info) {
  return testing::CaseName(std::string(info.param.name) + (info.param.trigger ? "_trigger" : "_contact"));
});

TEST(PhysicsWorldTest, TheBodySideEndingAlsoEndsItsPairs) {
  std::vector<std::string> log;
  Scene scene;
  Node* floor = MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6});
  auto* floorLog = floor->AddComponent<ContactLog>();
  floorLog->log = &log;
  floorLog->tag = "floor:";
  Hero hero = MakeHero(scene, {0, 0.5f, 0}, log);
  Steps(scene, 2);
  ASSERT_EQ(log.size(), 2u);
  hero.body->simulated = false;  // takes no part at all: ends at the next step
  Steps(scene, 2);
  EXPECT_EQ(log,
            (std::vector<std::string>{"floor:enter Hero", "enter Floor", "floor:exit Hero", "exit Floor"}));
  EXPECT_EQ(hero.node->localPosition.y, 0.5f);
  hero.body->simulated = true;
  Steps(scene, 2);
  ASSERT_EQ(log.size(), 6u);
  scene.Destroy(hero.node);
  scene.Frame(0.02f);
  EXPECT_EQ(log[6], "floor:exit Hero");
  EXPECT_EQ(log.size(), 8u);
}

TEST(PhysicsWorldTest, ACallbackHidingWhatItTouchedGetsTheEndRightAfterTheBegin) {
  std::vector<std::string> log;
  Scene scene;
  Node* coinA = MakeBox(scene, "CoinA", {0, 0, 0}, {1, 1, 1}, nullptr, true);
  Node* coinB = MakeBox(scene, "CoinB", {0, 0.2f, 0}, {1, 1, 1}, nullptr, true);
  Hero hero = MakeHero(scene, {0, 0, 0}, log);
  hero.body->useGravity = false;
  // Collecting hides the coin at once, as pickups do.
  hero.log->onTriggerEnter = [&](Collider& other) { other.GetNode().SetActive(false); };
  Steps(scene, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter CoinA", "trigger-exit CoinA", "trigger-enter CoinB",
                                           "trigger-exit CoinB"}));
  EXPECT_FALSE(coinA->ActiveSelf());
  EXPECT_FALSE(coinB->ActiveSelf());
}

TEST(PhysicsWorldTest, ACallbackHidingTheOtherSideBeforeItsTurnSkipsBothBeginAndEnd) {
  std::vector<std::string> log;
  Scene scene;
  Node* coinA = MakeBox(scene, "CoinA", {0, 0, 0}, {1, 1, 1}, nullptr, true);
  Node* coinB = MakeBox(scene, "CoinB", {0, 0.2f, 0}, {1, 1, 1}, nullptr, true);
  Hero hero = MakeHero(scene, {0, 0, 0}, log);
  hero.body->useGravity = false;
  hero.log->onTriggerEnter = [&](Collider&) { coinB->SetActive(false); };
  Steps(scene, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter CoinA"}));
  coinA->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter CoinA", "trigger-exit CoinA"}));
}

TEST(PhysicsWorldTest, ACallbackDestroyingWhatItTouchedAtOnceIsSafe) {
  std::vector<std::string> log;
  Scene scene;
  Node* coin = MakeBox(scene, "Coin", {0, 0, 0}, {1, 1, 1}, nullptr, true);
  auto* coinLog = coin->AddComponent<ContactLog>();
  coinLog->log = &log;
  coinLog->tag = "coin:";
  MakeBox(scene, "Other", {0, 0.3f, 0}, {1, 1, 1}, nullptr, true);
  Hero hero = MakeHero(scene, {0, 0, 0}, log);
  hero.body->useGravity = false;
  // The coin's side hears first and frees the coin on the spot; nothing touches it afterwards.
  coinLog->onTriggerEnter = [&](Collider&) { scene.DestroyImmediate(coin); };
  Steps(scene, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"coin:trigger-enter Hero", "trigger-enter Other"}));
  EXPECT_EQ(scene.Physics().PairCount(), 1u);
}

TEST(PhysicsWorldTest, AKinematicCharactersResizedShapeIsSeenAtTheNextStep) {
  std::vector<std::string> log;
  Scene scene;
  MakeBox(scene, "Coin", {1.5f, 20, 0}, {1, 1, 1}, nullptr, true);
  Hero hero = MakeHero(scene, {0, 20, 0}, log, true);
  hero.body->isKinematic = true;  // flying
  Steps(scene, 3);
  EXPECT_TRUE(log.empty());
  hero.shapeNode->localScale.x = 3;  // the shape made wider for the flight reaches the next lane
  Steps(scene, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter Coin"}));
}

TEST(PhysicsWorldTest, ACompoundBodyReportsToTheShapeAndToTheBodyNode) {
  std::vector<std::string> log;
  Scene scene;
  MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6});
  Node* coin = MakeBox(scene, "Coin", {0, 1.4f, 0}, {0.5f, 0.5f, 0.5f}, nullptr, true);
  (void)coin;
  Hero hero = MakeHero(scene, {0, 0.6f, 0}, log, true);
  // A trigger volume on a second child, as the hero collects pickups with one.
  Node* volume = MakeBox(scene, "Volume", {0, 0.5f, 0}, {1, 1, 1}, hero.node, true);
  auto* shapeLog = hero.shapeNode->AddComponent<ContactLog>();
  shapeLog->log = &log;
  shapeLog->tag = "shape:";
  Steps(scene, 10);
  // The volume meets the coin at once; on landing the shape's node hears first, then the body's
  // node. The volume never pairs with its own body's shape.
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter Coin", "shape:enter Floor", "enter Floor"}));
  ASSERT_EQ(hero.log->enters.size(), 1u);
  EXPECT_EQ(hero.log->enters[0].thisCollider, hero.shape);
  EXPECT_EQ(hero.log->enters[0].rigidbody, nullptr);
  EXPECT_EQ(volume->GetComponent<BoxCollider>()->AttachedRigidbody(), hero.body);
  EXPECT_NEAR(hero.node->localPosition.y, 0.5f, 1e-4f);
}

TEST(PhysicsWorldTest, KinematicBodiesPassThroughSolidsButTouchTriggers) {
  std::vector<std::string> log;
  Scene scene;
  MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6});
  Node* coin = MakeBox(scene, "Coin", {0, 0.5f, 3}, {1, 1, 1}, nullptr, true);
  (void)coin;
  Hero hero = MakeHero(scene, {0, 0.2f, 0}, log);
  hero.body->isKinematic = true;  // driven: flies through the floor, still collects
  for (int i = 0; i < 20; ++i) {
    hero.node->localPosition.z += 0.25f;
    scene.FixedStep();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter Coin", "trigger-exit Coin"}));
  EXPECT_EQ(hero.node->localPosition.y, 0.2f);
}

TEST(PhysicsWorldTest, ADynamicBodyStandsOnAKinematicOneAndRidesDownWithIt) {
  std::vector<std::string> log;
  Scene scene;
  Node* tile = MakeBox(scene, "Tile", {0, -0.5f, 0}, {4, 1, 4});
  auto* tileBody = tile->AddComponent<Rigidbody>();
  tileBody->isKinematic = true;
  Hero hero = MakeHero(scene, {0, 0.5f, 0}, log);
  Steps(scene, 3);
  for (int i = 0; i < 10; ++i) {  // dipping slower than a step's fall from rest keeps the touch
    tile->localPosition.y -= 0.003f;
    scene.FixedStep();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"enter Tile"}));
  EXPECT_NEAR(hero.node->localPosition.y, tile->localPosition.y + 1.0f, 0.02f);
}

TEST(PhysicsWorldTest, ASleepingBodyStaysAndKeepsItsContactsUntilPushed) {
  std::vector<std::string> log;
  Scene scene;
  MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6});
  Hero hero = MakeHero(scene, {0, 0.5f, 0}, log);
  Steps(scene, 2);
  hero.body->Sleep();
  hero.node->localPosition.y = 3.5f;  // scripted onto the ledge's height, off the floor
  Steps(scene, 20);
  EXPECT_EQ(hero.node->localPosition.y, 3.5f);
  EXPECT_TRUE(hero.body->IsSleeping());
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor", "exit Floor"}));
  // A downward push wakes it, as the hero's falls start.
  hero.body->AddForce({0, -10, 0}, ForceMode::velocityChange);
  EXPECT_FALSE(hero.body->IsSleeping());
  Steps(scene, 60);
  EXPECT_NEAR(hero.node->localPosition.y, 0.5f, 1e-3f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor", "exit Floor", "enter Floor"}));
}

TEST(PhysicsWorldTest, PushesChangeVelocityByTheirMode) {
  Scene scene;
  Node* n = scene.CreateNode("Body");
  auto* body = n->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 2;
  body->AddForce({0, 0, 4}, ForceMode::velocityChange);
  EXPECT_EQ(body->velocity, (Vector3{0, 0, 4}));
  body->AddForce({0, 0, 4}, ForceMode::impulse);
  EXPECT_EQ(body->velocity, (Vector3{0, 0, 6}));
  body->AddForce({0, 0, 100}, ForceMode::force);  // 50 units/s² over one 0.02 s step
  scene.FixedStep();
  EXPECT_NEAR(body->velocity.z, 7.0f, 1e-5f);
  EXPECT_NEAR(n->localPosition.z, 7.0f * 0.02f, 1e-5f);
  body->isKinematic = true;
  body->AddForce({0, 0, 100}, ForceMode::velocityChange);
  EXPECT_NEAR(body->velocity.z, 7.0f, 1e-5f);
}

TEST(PhysicsWorldTest, AFrozenAxisIsNeitherIntegratedNorPushedAlong) {
  std::vector<std::string> log;
  Scene scene;
  Node* barrier = MakeBox(scene, "Barrier", {0, 0.5f, 3}, {4, 1, 1});
  MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 20});
  Hero hero = MakeHero(scene, {0, 0.5f, 0}, log);
  hero.body->constraints = freezePositionZ;
  hero.body->velocity = {0, 0, 5};
  for (int i = 0; i < 5; ++i) {  // the barrier ends half a unit into the hero
    barrier->localPosition.z -= 0.5f;
    scene.FixedStep();
  }
  EXPECT_EQ(hero.node->localPosition.z, 0.0f);
  EXPECT_NEAR(hero.node->localPosition.y, 0.5f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor", "enter Barrier"}));
}

TEST(PhysicsWorldTest, GravityIsASceneSetting) {
  Scene scene;
  scene.Physics().gravity = {0, -20, 0};
  Node* n = scene.CreateNode("Body");
  auto* body = n->AddComponent<Rigidbody>();
  scene.FixedStep();
  EXPECT_NEAR(body->velocity.y, -0.4f, 1e-6f);
  body->useGravity = false;
  body->velocity = {};
  scene.FixedStep();
  EXPECT_EQ(body->velocity.y, 0.0f);
}

TEST(PhysicsWorldTest, AnInterpolatedBodyIsDrawnBetweenItsLastTwoSteps) {
  Scene scene;
  std::vector<std::string> log;
  Hero h = MakeHero(scene, {0, 5, 0}, log);
  h.body->useGravity = false;
  h.body->velocity = {30, 0, 0};  // 0.6 units a step
  h.body->interpolate = true;
  // 1/60 s frames over 1/50 s steps: the first frame runs no step, the second one.
  scene.Frame(1.0f / 60);
  EXPECT_NEAR(Time::fixedStepFraction, 5.0f / 6, 1e-4f);
  scene.Frame(1.0f / 60);
  EXPECT_NEAR(Time::fixedStepFraction, 4.0f / 6, 1e-4f);
  EXPECT_NEAR(h.node->Position().x, 0.6f, 1e-5f);
  EXPECT_NEAR(h.body->DrawOffset(Time::fixedStepFraction).x, -0.2f, 1e-5f);
  EXPECT_EQ(h.body->DrawOffset(1.0f), Vector3{}) << "a whole step on: drawn where it is";

  // A move made by a script is not smoothed; a body without interpolation never is.
  h.body->velocity = {};
  h.node->SetPosition({10, 5, 0});
  scene.FixedStep();
  EXPECT_EQ(h.body->DrawOffset(0.5f), Vector3{});
  h.body->velocity = {30, 0, 0};
  scene.FixedStep();
  h.body->interpolate = false;
  EXPECT_EQ(h.body->DrawOffset(0.5f), Vector3{});
}

// A track of segments under one moving container, wider than one group: contacts across segment
// joints, with obstacles driving inside their segments.
TEST(PhysicsWorldTest, ALongMovingTrackKeepsTheHeroOnItsFloorsAndMeetsItsObstacles) {
  std::vector<std::string> log;
  Scene scene;
  Node* pool = scene.CreateNode("Pool");
  std::vector<Node*> trains;
  for (int s = 0; s < 12; ++s) {
    Node* segment = scene.CreateNode("Segment" + std::to_string(s), pool);
    segment->localPosition = {0, 0, 30.0f * static_cast<float>(s)};
    MakeBox(scene, "Floor" + std::to_string(s), {0, -0.5f, 0}, {8, 1, 30}, segment);
    if (s == 6) trains.push_back(MakeBox(scene, "Train", {0, 1.5f, 10}, {2, 3, 6}, segment));
  }
  Hero hero = MakeHero(scene, {0, 0.5f, 0}, log);
  hero.body->constraints = freezePositionZ;  // the game keeps the hero at depth 0
  for (int i = 0; i < 400 && log.size() < 8; ++i) {
    for (auto& child : pool->Children()) child->localPosition.z -= 0.4f;
    trains[0]->localPosition.z -= 0.3f;  // drives towards the hero inside its segment
    scene.FixedStep();
  }
  ASSERT_GE(log.size(), 8u);
  // Floors are handed over at each joint without a gap, and the train is met before floor 6.
  std::vector<std::string> head(log.begin(), log.begin() + 8);
  EXPECT_EQ(head, (std::vector<std::string>{"enter Floor0", "enter Floor1", "exit Floor0", "enter Floor2",
                                            "exit Floor1", "enter Floor3", "exit Floor2", "enter Floor4"}))
      << ::testing::PrintToString(log);
  EXPECT_NEAR(hero.node->localPosition.y, 0.5f, 1e-3f);
  EXPECT_GT(scene.Physics().GroupCount(), 2u);  // the pool was split under its segments
  auto metTrain = [&] { return std::find(log.begin(), log.end(), "enter Train") != log.end(); };
  for (int i = 0; i < 200 && !metTrain(); ++i) {
    for (auto& child : pool->Children()) child->localPosition.z -= 0.4f;
    trains[0]->localPosition.z -= 0.3f;
    scene.FixedStep();
  }
  ASSERT_TRUE(metTrain());
  // Met at the hero's front; the hero is held at depth 0, so the point is in the overlap.
  Vector3 local = hero.shapeNode->InverseTransformPoint(hero.log->enters.back().point);
  EXPECT_GT(local.z, 0.1f);
  EXPECT_LT(std::fabs(local.x), 0.05f);
  EXPECT_EQ(hero.log->enters.back().collider->NodePtr(), trains[0]);
}

// Builds a small run, steps it and returns every report in order.
std::vector<std::string> RunScripted(bool shiftAddresses) {
  std::vector<std::string> log;
  std::vector<std::unique_ptr<char[]>> padding;
  Scene scene;
  Node* track = scene.CreateNode("Track");
  for (int i = 0; i < 6; ++i) {
    if (shiftAddresses) padding.emplace_back(new char[static_cast<size_t>(97 * (i + 1))]);
    MakeBox(scene, "Floor" + std::to_string(i), {0, -0.5f, 10.0f * static_cast<float>(i)}, {6, 1, 10}, track);
    Node* coin = MakeBox(scene, "Coin" + std::to_string(i), {0, 0.5f, 10.0f * static_cast<float>(i) + 3},
                         {1, 1, 1}, track, true);
    auto* l = coin->AddComponent<ContactLog>();
    l->log = &log;
    l->tag = "coin:";
    MakeBox(scene, "Step" + std::to_string(i),
            {(i % 2) ? 2.0f : -2.0f, 0.25f, 10.0f * static_cast<float>(i) + 6}, {2, 0.5f, 1}, track);
  }
  Hero hero = MakeHero(scene, {0, 2, 0}, log);
  for (int i = 0; i < 250; ++i) {
    track->localPosition.z -= 0.25f;
    if (i == 60) hero.body->AddForce({0, 6, 0}, ForceMode::velocityChange);
    if (i == 100) hero.node->localPosition.x = 1.5f;
    scene.FixedStep();
  }
  return log;
}

TEST(PhysicsWorldTest, TheSameSceneGivesTheSameReportsInTheSameOrder) {
  std::vector<std::string> first = RunScripted(false);
  std::vector<std::string> second = RunScripted(true);
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, second);
}

TEST(PhysicsWorldTest, ReportsFollowTheOrderInWhichCollidersFirstTookPart) {
  std::vector<std::string> log;
  Scene scene;
  // Created in the order C, A, B: reports come in that order whatever the names or places.
  for (const char* name : {"C", "A", "B"}) MakeBox(scene, name, {0, 0, 0}, {1, 1, 1}, nullptr, true);
  Hero hero = MakeHero(scene, {0, 0, 0}, log);
  hero.body->useGravity = false;
  scene.FixedStep();
  EXPECT_EQ(log, (std::vector<std::string>{"trigger-enter C", "trigger-enter A", "trigger-enter B"}));
}

TEST(PhysicsWorldTest, CopiesOfATemplateTakePartOnTheirOwn) {
  std::vector<std::string> log;
  Scene scene;
  Node* floorTemplate = scene.CreateTemplateNode("Floor");
  floorTemplate->localScale = {6, 1, 6};
  floorTemplate->AddComponent<BoxCollider>();
  EXPECT_EQ(scene.Physics().ColliderCount(), 0u);  // templates never run
  Node* copy = scene.Instantiate(*floorTemplate, nullptr, {0, -0.5f, 0});
  EXPECT_EQ(scene.Physics().ColliderCount(), 1u);
  Hero hero = MakeHero(scene, {0, 2, 0}, log);
  Steps(scene, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor"}));
  EXPECT_EQ(hero.log->enters[0].collider->NodePtr(), copy);
}

TEST(PhysicsWorldTest, SceneTeardownReportsNothing) {
  std::vector<std::string> log;
  {
    Scene scene;
    MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6});
    MakeHero(scene, {0, 0.5f, 0}, log);
    Steps(scene, 2);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"enter Floor"}));
}

}  // namespace
}  // namespace dashra
