// Rays, sphere and box queries against the box world, with layer masks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"
#include "support/CaseName.hpp"

namespace dashra {
namespace {

// The layers of these scenes: the engine knows them only by number.
constexpr int kTerrain = 1, kBarrier = 2, kHero = 3, kNight = 4;

// The collider keeps its default size of one unit, so the scale is the box's full size and the
// position its middle: y -0.5 with height 1 spans -1 to 0. With a parent given, the position is
// relative to that parent.
Node* MakeBox(Scene& scene, const std::string& name, Vector3 position, Vector3 scale,
              int layer = kLayerDefault, bool trigger = false, Node* parent = nullptr) {
  Node* n = scene.CreateNode(name, parent);
  n->localPosition = position;
  n->localScale = scale;
  n->layer = layer;
  n->AddComponent<BoxCollider>()->isTrigger = trigger;
  return n;
}

// Keeps the order of the query's result, so comparing with a list checks the order as well as the
// members.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->GetNode().name);
  return names;
}

TEST(PhysicsQueryTest, ARayDownThroughStackedBoxesHitsTheNearest) {
  Scene scene;
  // Created top last, so the nearest is not simply the first or the last made.
  MakeBox(scene, "Bottom", {0, 0.5f, 0}, {2, 1, 2});
  MakeBox(scene, "Top", {0, 4.5f, 0}, {2, 1, 2});
  MakeBox(scene, "Middle", {0, 2.5f, 0}, {2, 1, 2});
  // The ray is off the boxes' middle so that the hit point must come from the ray and not from the
  // box's centre. The top faces lie at 5, 3 and 1, which makes the nearest distance 10 - 5 = 5.
  auto hit = scene.Physics().Raycast({0.3f, 10, 0.2f}, Vector3::Down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetNode().name, "Top");
  EXPECT_FLOAT_EQ(hit->distance, 5.0f);
  EXPECT_EQ(hit->point, (Vector3{0.3f, 5.0f, 0.2f}));
  EXPECT_EQ(hit->normal, (Vector3{0, 1, 0}));
  EXPECT_EQ(hit->rigidbody, nullptr);
  // Short of the top: nothing; exactly at it: a hit.
  EXPECT_FALSE(scene.Physics().Raycast({0, 10, 0}, Vector3::Down(), 4.99f));
  EXPECT_TRUE(scene.Physics().Raycast({0, 10, 0}, Vector3::Down(), 5.0f));
}

// A character can cast from its own middle without hitting itself. The hero's box spans y 0 to 2
// and the ray starts at 1, so the first box it can report is the floor, whose top is at 0.
TEST(PhysicsQueryTest, ARayFromInsideABoxSkipsThatBox) {
  Scene scene;
  MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6});
  Node* hero = MakeBox(scene, "Hero", {0, 1, 0}, {1, 2, 1}, kHero);
  hero->AddComponent<Rigidbody>();
  auto down = scene.Physics().Raycast({0, 1, 0}, Vector3::Down());
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider->GetNode().name, "Floor");
  EXPECT_FLOAT_EQ(down->distance, 1.0f);
  auto up = scene.Physics().Raycast({0, 1, 0}, Vector3::Up());
  EXPECT_FALSE(up);  // nothing above but the hero itself
  // On the floor's top face, looking down into it: hit at distance 0; looking up: no hit.
  auto onFace = scene.Physics().Raycast({2, 0, 2}, Vector3::Down());
  ASSERT_TRUE(onFace);
  // The start at x 2, z 2 is clear of the hero, whose box ends at 0.5, so only the floor can
  // answer.
  EXPECT_EQ(onFace->distance, 0.0f);
  EXPECT_FALSE(scene.Physics().Raycast({2, 0, 2}, Vector3::Up()));
}

// From above, a ray meets the coin (top 4.5), then the barrier (top 3), then the floor (top 0).
// Each filter is checked by which of the three is reported first.
TEST(PhysicsQueryTest, LayerMasksFilterRaysAndSpheres) {
  Scene scene;
  MakeBox(scene, "Coin", {0, 4, 0}, {1, 1, 1}, kLayerDefault, true);
  MakeBox(scene, "Barrier", {0, 2.5f, 0}, {2, 1, 2}, kBarrier);
  MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6}, kTerrain);
  // A mask has one bit per layer number, so layer 1 is the value 2 and layer 2 the value 4; masks
  // are joined with |.
  unsigned terrain = 1u << kTerrain;
  unsigned barrier = 1u << kBarrier;
  auto& physics = scene.Physics();
  EXPECT_EQ(physics.Raycast({0, 10, 0}, Vector3::Down())->collider->GetNode().name,
            "Barrier");  // triggers skipped
  EXPECT_EQ(physics.Raycast({0, 10, 0}, Vector3::Down(), 100, kAllLayers, true)->collider->GetNode().name,
            "Coin");
  // A box outside the mask does not block the ray: it passes through the barrier and reaches the
  // floor.
  EXPECT_EQ(physics.Raycast({0, 10, 0}, Vector3::Down(), 100, terrain)->collider->GetNode().name, "Floor");
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, Vector3::Down(), 100, 1u << kNight));
  // Overlap queries include triggers unless told otherwise, the opposite of rays. The list follows
  // creation order and not distance: the floor touches the sphere's centre yet comes last.
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 15)),
            (std::vector<std::string>{"Coin", "Barrier", "Floor"}));
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 15, barrier)), (std::vector<std::string>{"Barrier"}));
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 15, barrier | terrain)),
            (std::vector<std::string>{"Barrier", "Floor"}));
  EXPECT_EQ(Names(physics.OverlapSphere({0, 0, 0}, 15, kAllLayers, false)),
            (std::vector<std::string>{"Barrier", "Floor"}));
  // The second argument is half the box's size, so this one covers y 2 to 4: it meets the barrier
  // and the coin, while the floor ends at 0.
  EXPECT_EQ(Names(physics.OverlapBox({0, 3, 0}, {1, 1, 1})), (std::vector<std::string>{"Coin", "Barrier"}));
}

// One unit box tested against a sphere around the origin.
struct SphereCase {
  const char* name;
  Vector3 boxPosition;
  float radius;
  bool inside;
};

class PhysicsSphereTest : public ::testing::TestWithParam<SphereCase> {};

// What counts is the distance to the nearest point of the box, not to its centre. A box at (3.5,
// 4.5, 0) has its nearest edge at (3, 4, 0), which is 5 away, so radius 5 finds it and 4.999 does
// not.
TEST_P(PhysicsSphereTest, CountsBoxesWithinTheRadiusIncludingExactlyAtIt) {
  const SphereCase& c = GetParam();
  Scene scene;
  MakeBox(scene, "Box", c.boxPosition, {1, 1, 1});
  EXPECT_EQ(scene.Physics().OverlapSphere({0, 0, 0}, c.radius).size(), c.inside ? 1u : 0u) << c.name;
}

// Radius zero acts as a point test and finds only a box around that point. A negative radius must
// find nothing even from inside the box; comparing squared lengths alone would treat -1 like 1.
INSTANTIATE_TEST_SUITE_P(
    Distances, PhysicsSphereTest,
    ::testing::Values(SphereCase{"face exactly at the radius", {2.5f, 0, 0}, 2.0f, true},
                      SphereCase{"face just beyond the radius", {2.5f, 0, 0}, 1.999f, false},
                      SphereCase{"edge exactly at the radius", {3.5f, 4.5f, 0}, 5.0f, true},
                      SphereCase{"edge just beyond", {3.5f, 4.5f, 0}, 4.999f, false},
                      SphereCase{"centre inside the box", {0.25f, 0, 0}, 0.0f, true},
                      SphereCase{"radius zero outside", {2.5f, 0, 0}, 0.0f, false},
                      SphereCase{"negative radius", {0, 0, 0}, -1.0f, false}),
    testing::ByCaseName{});

// Moves and switches things between steps, and expects queries to answer for the present state
// without another step.
TEST(PhysicsQueryTest, QueriesSeeNodesWhereTheyAreNowAndSkipWhatTakesNoPart) {
  Scene scene;
  Node* segment = scene.CreateNode("Segment");
  Node* floor = MakeBox(scene, "Floor", {0, -0.5f, 0}, {6, 1, 6}, kTerrain, false, segment);
  Node* body = MakeBox(scene, "Body", {20, 0, 0}, {1, 1, 1});
  auto* rb = body->AddComponent<Rigidbody>();
  auto& physics = scene.Physics();
  // Runs one step first, so the world has already worked with the old positions and a query that
  // relied on them would fail below.
  scene.FixedStep();
  segment->localPosition.z = 40;  // the track moved since the last step
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, Vector3::Down()));
  auto moved = physics.Raycast({0, 5, 40}, Vector3::Down());
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->collider->NodePtr(), floor);
  // The floor's top is now at -1.5 + 0.5 = -1, so the ray from 5 travels 6.
  floor->localPosition.y = -1.5f;  // moved inside its segment
  EXPECT_FLOAT_EQ(physics.Raycast({0, 5, 40}, Vector3::Down())->distance, 6.0f);
  floor->localPosition = {100, 0, 0};  // far more than a frame's motion: re-read on request
  physics.SyncTransforms();
  EXPECT_FALSE(physics.Raycast({0, 5, 40}, Vector3::Down()));
  EXPECT_TRUE(physics.Raycast({100, 5, 40}, Vector3::Down()));

  EXPECT_EQ(physics.OverlapSphere({20, 0, 0}, 1).size(), 1u);
  // Switching the body off takes its collider out of both kinds of query at once. It is switched
  // on again before the collider is disabled, so that each switch is tested alone.
  rb->simulated = false;
  EXPECT_TRUE(physics.OverlapSphere({20, 0, 0}, 1).empty());
  EXPECT_FALSE(physics.Raycast({20, 5, 0}, Vector3::Down()));
  rb->simulated = true;
  body->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_TRUE(physics.OverlapSphere({20, 0, 0}, 1).empty());
  body->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(physics.OverlapSphere({20, 0, 0}, 1).size(), 1u);
}

TEST(PhysicsQueryTest, BadArgumentsGiveNoHit) {
  Scene scene;
  MakeBox(scene, "Box", {0, 0, 0}, {1, 1, 1});
  auto& physics = scene.Physics();
  // A zero vector has no direction and cannot be brought to unit length.
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, {0, 0, 0}));
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, Vector3::Down(), -1));
  // NaN makes every ordered comparison false, so a check such as distance > limit would let the
  // hit through.
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, Vector3::Down(), std::numeric_limits<float>::quiet_NaN()));
  // The box's top is at 0.5, so a limit of 4.5 from a start at 5 just reaches it.
  EXPECT_TRUE(physics.Raycast({0, 5, 0}, {0, -3, 0}, 4.5f));  // the direction's length does not matter
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, std::numeric_limits<float>::quiet_NaN()).empty());
}

TEST(PhysicsQueryTest, BoundsFollowPositionCentreAndScale) {
  Scene scene;
  Node* parent = scene.CreateNode("Parent");
  parent->localPosition = {1, 2, 3};
  parent->localScale = {2, 2, 2};
  Node* child = scene.CreateNode("Child", parent);
  child->localPosition = {1, 0, 0};
  child->localScale = {1, 0.5f, 3};
  auto* box = child->AddComponent<BoxCollider>();
  // The offset is in the child's own units, so the child's and the parent's scale both stretch it.
  box->center = {0, 1, 0};
  box->size = {1, 2, 1};
  Bounds b = box->bounds();
  EXPECT_EQ(b.center, (Vector3{3, 3, 3}));  // (1,2,3) + 2 × (1,0,0) + (0,1,0) × (2,1,6)
  // The scales multiply to (2, 1, 6), and times the size (1, 2, 1) that gives (2, 2, 6).
  EXPECT_EQ(b.Size(), (Vector3{2, 2, 6}));
  EXPECT_TRUE(b.Contains({4, 4, 6}));  // a corner is inside
  EXPECT_FALSE(b.Contains({4, 4, 6.01f}));
  // A query box of no size acts as a point test.
  EXPECT_EQ(scene.Physics().OverlapBox({3, 3, 3}, {0, 0, 0}).size(), 1u);
  // The query spans y 4 to 5 and the collider ends at 4: a shared face is enough to count.
  EXPECT_EQ(scene.Physics().OverlapBox({3, 4.5f, 3}, {0.5f, 0.5f, 0.5f}).size(), 1u);  // touching
}

}  // namespace
}  // namespace dashra
