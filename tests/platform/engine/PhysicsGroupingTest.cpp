// The world keeps colliders in groups under a moving ancestor and skips groups far from every body.
// At the edges of that shortcut (boxes touching across a group's edge, a box over several groups,
// boxes far larger than a group, bodies and colliders crossing groups) the pairs it follows after
// each step must be exactly those found by testing every collider against every other.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Collision.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"
#include "support/CaseName.hpp"

namespace dashra {
namespace {

// A followed pair: the two colliders in address order, and whether it is a contact (else a trigger).
using Pair = std::tuple<const Collider*, const Collider*, bool>;

Pair MakePair(const Collider* a, const Collider* b, bool contact) {
  return a < b ? Pair{a, b, contact} : Pair{b, a, contact};
}

// On every collider's node: keeps the set of pairs begun and not yet ended.
class PairTracker : public ComponentOf<PairTracker> {
 public:
  std::set<Pair>* pairs = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    pairs->insert(MakePair(c.thisCollider, c.collider, true));
  }
  void OnCollisionExit(const Collision& c) override {
    pairs->erase(MakePair(c.thisCollider, c.collider, true));
  }
  void OnTriggerEnter(Collider& other) override { pairs->insert(MakePair(Self(), &other, false)); }
  void OnTriggerExit(Collider& other) override { pairs->erase(MakePair(Self(), &other, false)); }

 private:
  const Collider* Self() const { return GetNode().GetComponent<BoxCollider>(); }
};

// Every collider against every other, by the rules the world documents.
std::set<Pair> BruteForce(Scene& scene) {
  std::vector<BoxCollider*> all;
  scene.Root().GetComponentsInChildren(all);
  const float offset = scene.Physics().contactOffset;
  auto takesPart = [](const BoxCollider* c) {
    const Rigidbody* body = c->AttachedRigidbody();
    return c->IsActiveAndEnabled() && (!body || body->TakesPart());
  };
  auto meet = [](Bounds a, Bounds b, float grow) {
    Vector3 loA = a.Min() - Vector3{grow, grow, grow}, hiA = a.Max() + Vector3{grow, grow, grow};
    Vector3 loB = b.Min(), hiB = b.Max();
    return loA.x <= hiB.x && loB.x <= hiA.x && loA.y <= hiB.y && loB.y <= hiA.y && loA.z <= hiB.z &&
           loB.z <= hiA.z;
  };
  std::set<Pair> pairs;
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      const BoxCollider* a = all[i];
      const BoxCollider* b = all[j];
      if (!takesPart(a) || !takesPart(b)) continue;
      const Rigidbody* bodyA = a->AttachedRigidbody();
      const Rigidbody* bodyB = b->AttachedRigidbody();
      if (bodyA == bodyB) continue;  // one body, or both static
      if (a->isTrigger || b->isTrigger) {
        if (meet(a->bounds(), b->bounds(), 0)) pairs.insert(MakePair(a, b, false));
      } else {
        bool dynamic = (bodyA && !bodyA->isKinematic) || (bodyB && !bodyB->isKinematic);
        if (dynamic && meet(a->bounds(), b->bounds(), offset)) pairs.insert(MakePair(a, b, true));
      }
    }
  }
  return pairs;
}

std::string Describe(const std::set<Pair>& pairs) {
  std::string out;
  for (const auto& [a, b, contact] : pairs)
    out += std::string(contact ? " contact " : " trigger ") + a->GetNode().name + "-" + b->GetNode().name;
  return out.empty() ? " none" : out;
}

// Scenes of a case: what they build, and what moves before each step.
struct GroupingCase {
  const char* name;
  std::function<std::function<void()>(Scene&)> build;
  int steps;
};

// A box on `parent` (the scene's root when null): its scale is its size.
Node* Box(Scene& scene, const std::string& name, Node* parent, Vector3 position, Vector3 size,
          bool trigger = false) {
  Node* n = scene.CreateNode(name, parent);
  n->localPosition = position;
  n->localScale = size;
  n->AddComponent<BoxCollider>()->isTrigger = trigger;
  return n;
}

// A box on its own body, not pulled by gravity: dynamic unless `kinematic`.
Node* Body(Scene& scene, const std::string& name, Vector3 position, Vector3 size, bool kinematic,
           bool trigger = false) {
  Node* n = Box(scene, name, nullptr, position, size, trigger);
  auto* body = n->AddComponent<Rigidbody>();
  body->isKinematic = kinematic;
  body->useGravity = false;
  return n;
}

// Segments of `length` along z under one track node, each with a lane floor (top at y = 0) and a
// coin at its far end; `walls` adds a wall beside the middle lane at the segment's near end.
std::vector<Node*> Segments(Scene& scene, Node* track, int count, float length, bool walls) {
  std::vector<Node*> segments;
  for (int s = 0; s < count; ++s) {
    const std::string tag = std::to_string(s);
    Node* segment = scene.CreateNode("Segment" + tag, track);
    segment->localPosition = {0, 0, length * static_cast<float>(s)};
    Box(scene, "Floor" + tag, segment, {0, -0.5f, 0}, {6, 1, length});
    Box(scene, "Coin" + tag, segment, {0, 0.5f, length * 0.5f - 0.5f}, {1, 1, 1}, true);
    if (walls) Box(scene, "Wall" + tag, segment, {1, 1, -length * 0.5f + 0.5f}, {1, 2, 1});
    segments.push_back(segment);
  }
  return segments;
}

// Thirty segments whose coins drive towards a body held at depth 0, at 87.5 units/s relative to
// their segments.
std::function<std::function<void()>(Scene&)> MovingCoins(bool sleeping) {
  return [sleeping](Scene& scene) -> std::function<void()> {
    std::vector<Node*> segments = Segments(scene, scene.CreateNode("Track"), 30, 10, false);
    Node* hero = Body(scene, "Hero", {0, 0.5f, 0}, {1, 1, 1}, false);
    auto* body = hero->GetComponent<Rigidbody>();
    body->constraints = freezePositionZ;
    if (sleeping) body->Sleep();
    std::vector<Node*> coins;
    for (size_t i = 0; i < segments.size(); ++i)
      coins.push_back(segments[i]->Find("Coin" + std::to_string(i)));
    return [coins]() {
      for (Node* coin : coins) coin->localPosition.z -= 1.75f;
    };
  };
}

std::vector<GroupingCase> Cases() {
  return {
      // A body on the floors slides over every joint: floors, coins and walls touch it exactly
      // (face to face) at the edges of their groups.
      {"boxes exactly touching across a group edge",
       [](Scene& scene) -> std::function<void()> {
         Segments(scene, scene.CreateNode("Track"), 6, 10, true);
         Node* hero = Body(scene, "Hero", {0, 0.5f, -6}, {1, 1, 1}, false);
         return [hero]() { hero->localPosition.z += 0.25f; };
       },
       260},
      // A body three segments long stands on a track that scrolls under it and recycles the
      // segment left behind to the front.
      {"a box spanning several groups",
       [](Scene& scene) -> std::function<void()> {
         std::vector<Node*> segments = Segments(scene, scene.CreateNode("Track"), 8, 10, true);
         Body(scene, "Train", {0, 0.5f, 20}, {1, 1, 30}, false);
         return [segments]() {
           for (Node* s : segments) {
             s->localPosition.z -= 0.5f;
             if (s->localPosition.z < -10) s->localPosition.z += 80;
           }
         };
       },
       400},
      // A floor far wider than a group (it can only be its own), a trigger field over many
      // segments on a kinematic body, and a body sliding over the wide floor through the coins.
      {"very large boxes",
       [](Scene& scene) -> std::function<void()> {
         Box(scene, "Plain", nullptr, {0, -0.5f, 0}, {2000, 1, 2000});
         Segments(scene, scene.CreateNode("Track"), 10, 10, false);
         Node* field = Body(scene, "Field", {0, 0.5f, -150}, {4, 1, 200}, true, true);
         Node* hero = Body(scene, "Hero", {0, 0.5f, -5}, {1, 1, 1}, false);
         return [field, hero]() {
           field->localPosition.z += 1.25f;
           hero->localPosition.z += 0.5f;
         };
       },
       240},
      // One segment's colliders spread over 300 units: it is split below its node, and the body
      // crosses the pieces.
      {"a segment wider than a group",
       [](Scene& scene) -> std::function<void()> {
         Node* segment = scene.CreateNode("Wide");
         for (int i = 0; i < 30; ++i) {
           const float z = 10.0f * static_cast<float>(i);
           Box(scene, "Floor" + std::to_string(i), segment, {0, -0.5f, z}, {6, 1, 10});
           Box(scene, "Coin" + std::to_string(i), segment, {0, 0.5f, z + 4.5f}, {1, 1, 1}, true);
         }
         Node* hero = Body(scene, "Hero", {0, 0.5f, -5}, {1, 1, 1}, false);
         return [hero]() { hero->localPosition.z += 1.5f; };
       },
       210},
      // A dynamic body moved by the world at 25 units/s and a kinematic trigger moved by its script
      // at 50 units/s, both crossing segments.
      {"bodies moving across groups",
       [](Scene& scene) -> std::function<void()> {
         Segments(scene, scene.CreateNode("Track"), 12, 10, false);
         Node* hero = Body(scene, "Hero", {0, 0.5f, -5}, {1, 1, 1}, false);
         hero->GetComponent<Rigidbody>()->velocity = {0, 0, 25};
         Node* magnet = Body(scene, "Magnet", {0, 0.5f, -5}, {3, 1, 3}, true, true);
         return [magnet]() { magnet->localPosition.z += 1.0f; };
       },
       220},
      // Coins drive inside far segments towards a body, just under the relative speed the world
      // allows for (87.5 of 100 units/s): each is found when it comes near, not too late.
      {"colliders moving inside far groups", MovingCoins(false), 200},
      // The same towards a sleeping body, which never sweeps for what is in its way.
      {"colliders moving inside far groups towards a sleeping body", MovingCoins(true), 200},
  };
}

class PhysicsGroupingTest : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(PhysicsGroupingTest, FollowsExactlyThePairsThatBruteForceFinds) {
  Scene scene;
  std::function<void()> move = GetParam().build(scene);
  std::set<Pair> followed;
  std::vector<BoxCollider*> colliders;
  scene.Root().GetComponentsInChildren(colliders);
  for (BoxCollider* c : colliders) c->GetNode().AddComponent<PairTracker>()->pairs = &followed;
  size_t seen = 0;  // pairs met over the run: the case must exercise something
  for (int step = 0; step < GetParam().steps; ++step) {
    move();
    scene.FixedStep();
    std::set<Pair> expected = BruteForce(scene);
    ASSERT_EQ(followed, expected) << "after step " << step << "\n  followed:" << Describe(followed)
                                  << "\n  expected:" << Describe(expected);
    seen += expected.size();
  }
  EXPECT_GT(seen, static_cast<size_t>(GetParam().steps));
}

INSTANTIATE_TEST_SUITE_P(Edges, PhysicsGroupingTest, ::testing::ValuesIn(Cases()), testing::ByCaseName{});

}  // namespace
}  // namespace dashra
