// Colliders and bodies from content: their fields, and the refusal of rotated colliders.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"
#include "support/CaseName.hpp"

namespace dashra {
namespace {

using nlohmann::json;

// Loads one prefab that sets each field away from what a plain hero body or solid box would use,
// then checks the loaded tree and a copy of it. A field the loader skipped would therefore show up
// as a wrong value.
TEST(PhysicsPrefabTest, ReadsColliderAndBodyFields) {
  Scene scene;
  PrefabLoader loader(scene, ComponentRegistry::Default());
  auto result = loader.LoadJson(json::parse(R"({
    "name": "Hero",
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false, "interpolate": true,
                      "mass": 2, "freezePositionZ": true, "simulated": false } ],
    "children": [ { "name": "Shape", "scale": [1, 2, 1],
                    "components": [ { "type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 2],
                                      "isTrigger": true, "enabled": false } ] } ] })"),
                                "hero.json");
  // Stops here on a failed load, since roots[0] below would read past the end of an empty list.
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
  Node* hero = result.roots[0];
  auto* body = hero->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(body->useGravity);
  EXPECT_TRUE(body->interpolate);
  EXPECT_FALSE(body->simulated);
  EXPECT_EQ(body->mass, 2.0f);
  // The JSON has one boolean per frozen axis, while the body keeps them as bits in one number.
  // Comparing the whole number also proves that no other bit was set.
  EXPECT_EQ(body->constraints, static_cast<unsigned>(freezePositionZ));
  auto* box = hero->FindChild("Shape")->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  // Center and size stay in the node's own units: the node's scale of [1, 2, 1] is not multiplied
  // into them, but applied when bounds are worked out.
  EXPECT_EQ(box->center, (Vector3{0, 0.5f, 0}));
  EXPECT_EQ(box->size, (Vector3{1, 1, 2}));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_FALSE(box->Enabled());
  // A copy put in the scene takes part once enabled.
  Node* copy = scene.Instantiate(*hero, nullptr);
  // The prefab's collider is disabled, so neither the loaded tree nor the copy has a collider in
  // the world yet.
  EXPECT_EQ(scene.Physics().ColliderCount(), 0u);
  // Only the copy's collider is switched on, so the count goes to 1 and the loaded hero still adds
  // nothing.
  copy->FindChild("Shape")->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(scene.Physics().ColliderCount(), 1u);
}

// One prefab that must be refused. The name also becomes part of the generated test name, so it
// has to differ from the other cases.
struct RejectCase {
  const char* name;
  // Must be well-formed JSON: json::parse throws on bad syntax before the loader is reached, so
  // only faults in the content can be tested here.
  const char* json;
  const char* message;  // a part of the error text
};

class PhysicsPrefabRejectTest : public ::testing::TestWithParam<RejectCase> {};

// Each case gets a fresh scene and must fail as a whole, with no root handed back, a single error
// and no collider left in the world.
TEST_P(PhysicsPrefabRejectTest, NamesTheFileEntryAndProblem) {
  const RejectCase& c = GetParam();
  Scene scene;
  PrefabLoader loader(scene, ComponentRegistry::Default());
  auto result = loader.LoadJson(json::parse(c.json), "barrier.json");
  ASSERT_FALSE(result.Ok()) << c.name;
  EXPECT_TRUE(result.roots.empty());
  // Exactly one error shows that a fault is not reported twice, and makes reading errors[0] below
  // valid.
  ASSERT_EQ(result.errors.size(), 1u) << ::testing::PrintToString(result.errors);
  EXPECT_NE(result.errors[0].find("barrier.json"), std::string::npos) << result.errors[0];
  EXPECT_NE(result.errors[0].find(c.message), std::string::npos) << result.errors[0];
  EXPECT_EQ(scene.Physics().ColliderCount(), 0u);
}

// A rotation counts whether it is the node's own or comes from a parent. In the second case the
// error path leads to the node with the collider, Train/Part, and not to Train, which holds the
// rotation. A size is refused below zero, a mass already at zero.
INSTANTIATE_TEST_SUITE_P(
    Content, PhysicsPrefabRejectTest,
    ::testing::Values(
        RejectCase{"rotated collider node",
                   R"({"name": "Barrier", "rotation": [0, 90, 0], "components": [{"type": "BoxCollider"}]})",
                   "Barrier: field 'components': BoxCollider on a rotated node"},
        RejectCase{"collider under a rotated parent",
                   R"({"name": "Train", "rotation": [0, 0, 5],
                       "children": [{"name": "Part", "components": [{"type": "BoxCollider"}]}]})",
                   "Train/Part: field 'components': BoxCollider on a rotated node"},
        RejectCase{"unknown field",
                   R"({"name": "Barrier", "components": [{"type": "BoxCollider", "sise": [1,1,1]}]})",
                   "Barrier [BoxCollider]: field 'sise'"},
        RejectCase{"negative size",
                   R"({"name": "Barrier", "components": [{"type": "BoxCollider", "size": [1, -1, 1]}]})",
                   "field 'size': must not be negative"},
        RejectCase{"size not a vector",
                   R"({"name": "Barrier", "components": [{"type": "BoxCollider", "size": "big"}]})",
                   "field 'size'"},
        RejectCase{"mass out of range",
                   R"({"name": "Hero", "components": [{"type": "Rigidbody", "mass": 0}]})", "field 'mass'"}),
    testing::ByCaseName{});

// Guards against refusing too much: only the collider's own node and its ancestors matter, so the
// rotated Sign beside Floor must not spoil the load.
TEST(PhysicsPrefabTest, AnUnrotatedColliderBelowARotatedSiblingIsAccepted) {
  Scene scene;
  PrefabLoader loader(scene, ComponentRegistry::Default());
  auto result = loader.LoadJson(json::parse(R"({"name": "Segment", "children": [
      {"name": "Sign", "rotation": [0, 45, 0]},
      {"name": "Floor", "scale": [6, 1, 30], "components": [{"type": "BoxCollider"}]}]})"),
                                "segment.json");
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(result.errors);
  // The prefab gives no size, so the default of one unit per axis applies and the scale alone
  // decides: 1 × 6, 1 × 1 and 1 × 30.
  Bounds b = result.roots[0]->FindChild("Floor")->GetComponent<BoxCollider>()->bounds();
  EXPECT_EQ(b.Size(), (Vector3{6, 1, 30}));  // an object's scale is its size
}

}  // namespace
}  // namespace dashra
