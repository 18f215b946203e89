#pragma once
// What PhysicsWorld keeps and how it works, for the engine's physics files only (game code sees
// PhysicsWorld.hpp). The work is split by phase:
//   PhysicsWorld.cpp          the public calls, and the records of colliders and bodies
//   PhysicsWorldGrouping.cpp  groups of colliders under a moving ancestor, their placements and
//                             boxes (what lets a step skip far colliders)
//   PhysicsWorldMotion.cpp    the step: moving dynamic bodies and holding them out of solids
//   PhysicsWorldPairs.cpp     the pairs of the step, and their begin and end reports
//   PhysicsWorldQueries.cpp   rays, spheres and boxes against the world

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/RaycastHit.hpp"

namespace dashra {

class Collider;
class Node;
class Rigidbody;

// Axis-aligned boxes as the world keeps them, and what the phases share about them.
namespace physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Corners of a world box.
struct Box {
  Vector3 lo, hi;
};

inline float Get(const Vector3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
inline float& Ref(Vector3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
inline Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
inline Vector3 Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
inline Vector3 Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
inline bool IsIdentity(const Quaternion& q) {
  return q.x == 0 && q.y == 0 && q.z == 0;
}
inline Vector3 Rotate(const Quaternion& q, Vector3 v) {
  return IsIdentity(q) ? v : q * v;
}
// Overlapping or touching.
inline bool Overlaps(const Box& a, const Box& b) {
  return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
         b.lo.z <= a.hi.z;
}
inline Box Inflate(const Box& b, float m) {
  return {b.lo - Vector3{m, m, m}, b.hi + Vector3{m, m, m}};
}
inline Box Union(const Box& a, const Box& b) {
  return {Min(a.lo, b.lo), Max(a.hi, b.hi)};
}
inline Box Intersect(const Box& a, const Box& b) {
  return {Max(a.lo, b.lo), Min(a.hi, b.hi)};
}
inline Box Shift(const Box& b, Vector3 d) {
  return {b.lo + d, b.hi + d};
}

}  // namespace physics

class PhysicsWorldInternal {
 public:
  using Box = physics::Box;

  // `settings` is the world's public side: gravity, contactOffset, maxRelativeSpeed, groupSpan.
  explicit PhysicsWorldInternal(const PhysicsWorld& settings) : settings_(settings) {}
  ~PhysicsWorldInternal();
  PhysicsWorldInternal(const PhysicsWorldInternal&) = delete;
  PhysicsWorldInternal& operator=(const PhysicsWorldInternal&) = delete;

  // The public calls, as PhysicsWorld documents them.
  void Step(float deltaSeconds);
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, unsigned layerMask,
                                    bool queryTriggers);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, unsigned layerMask, bool queryTriggers);
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, unsigned layerMask,
                                    bool queryTriggers);
  void SyncTransforms();
  const std::vector<Rigidbody*>& Bodies() const { return bodies_; }
  size_t ColliderCount() const;
  size_t GroupCount() const;
  size_t PairCount() const { return table_.size(); }

  // Called by colliders and bodies.
  void ColliderEnabled(Collider& c);
  void ColliderDisabled(Collider& c, bool report);
  void ColliderFreed(Collider& c);
  void BodyEnabled(Rigidbody& b);
  void BodyGone(Rigidbody& b);

 private:
  struct ColliderRecord {
    Collider* collider = nullptr;  // nullptr: free slot
    std::uint64_t id = 0;
    int group = -1;  // -1: not taking part (disabled or hidden)
    int indexInGroup = -1;
    int depth = 0;         // nodes between the collider's node and the group's ancestor
    Vector3 origin;        // the node's origin in the ancestor's frame
    Vector3 offset;        // centre × scale relative to the ancestor
    Vector3 half;          // half-size relative to the ancestor
    bool trigger = false;  // isTrigger when last read
    bool regroupQueued = false;
  };
  struct PairCache {  // overlaps between two groups that kept their relative placement
    std::uint64_t otherUid = 0;
    std::uint32_t version = 0, otherVersion = 0;
    Vector3 offset, scale, otherScale;
    std::int64_t usedStep = 0;
    std::vector<std::pair<int, int>> hits;
  };
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 4;
  struct Group {
    std::uint64_t uid = 0;                    // 0: free
    std::pair<const void*, const void*> key;  // (ancestor, body); the ancestor is never read
                                              // except through a live collider's parents
    const Node* root = nullptr;
    Rigidbody* body = nullptr;
    std::vector<int> members;
    int rep = 0;  // member with the shortest path to the ancestor, used to reach it
    Vector3 pos, scale{1, 1, 1};
    Quaternion rot;
    bool rotated = false;
    bool readable = false;  // the ancestor was reached this time
    bool active = false;    // no body, or its body takes part (as of the last read)
    bool dynamic = false;   // its body takes part and is dynamic (as of the last read)
    Box local{}, world{};
    bool localDirty = true, worldDirty = true;
    std::uint32_t version = 0;
    std::int64_t refreshed = kNever;
    bool inOrder = false;
    bool orphan = false;  // its body went away; its colliders are being moved to other groups
    std::vector<PairCache> cache;
  };
  enum PairKind : int { kindTrigger = 0, kindContact = 1 };
  enum PairState : int { statePending = 0, stateDelivering = 1, stateDelivered = 2 };
  struct PairRecord {
    std::uint64_t idA = 0, idB = 0;  // idA < idB
    int kind = kindTrigger;
    int slotA = -1, slotB = -1;
    Vector3 point;
    int state = statePending;
    bool operator<(const PairRecord& o) const {
      if (idA != o.idA) return idA < o.idA;
      if (idB != o.idB) return idB < o.idB;
      return kind < o.kind;
    }
    bool SameKey(const PairRecord& o) const { return idA == o.idA && idB == o.idB && kind == o.kind; }
  };
  struct Candidate {
    std::uint64_t id;
    Box box;
  };

  // Groups.
  const Node* StaticRoot(const Node* node);
  void AddToGroup(int slot);
  void RemoveFromGroup(int slot);
  void FreeGroup(int g);
  void QueueRegroup(int slot);
  void ProcessRegroups();
  bool Measure(ColliderRecord& r, const Node* root, bool& changed);
  void ReadRoot(int g);
  void ReadRoots();
  void RefreshGroup(int g);
  void RefreshNearDynamic();
  const Box& Aggregate(int g);
  Box WorldBox(const ColliderRecord& r) const;
  float Margin(const Group& g) const;
  bool GroupTakesPart(const Group& g) const;
  bool GroupIsDynamic(const Group& g) const;
  int GroupOf(const Rigidbody& b) const;

  // Motion.
  void MoveBody(Rigidbody& body, float dt);

  // Pairs and their reports.
  void BuildOrder();
  void FindPairs();
  void TestGroups(int a, int b);
  void ComputeHits(int a, int b, bool triggersOnly, std::vector<std::pair<int, int>>& hits);
  void Classify(int slotA, int slotB, bool anyDynamic);
  void DeliverStep();
  PairRecord* FindPair(const PairRecord& key);
  void Send(const PairRecord& p, bool enter);
  void SendSide(const PairRecord& p, bool enter, int slot, std::uint64_t id, int otherSlot,
                std::uint64_t otherId);
  Collider* Live(int slot, std::uint64_t id) const;

  // Queries.
  template <class GroupTest, class BoxTest>
  std::vector<int> Query(unsigned layerMask, bool queryTriggers, GroupTest groupTest, BoxTest boxTest);

  const PhysicsWorld& settings_;
  std::vector<ColliderRecord> colliders_;
  std::vector<int> freeSlots_;
  std::vector<Group> groups_;
  std::vector<int> freeGroups_;
  std::map<std::pair<const void*, const void*>, int> groupByKey_;
  std::unordered_set<const void*> splitRoots_;  // ancestors too wide to group under; compared only
  std::vector<int> regroup_;
  std::vector<Rigidbody*> bodies_;  // in the order they first took part
  std::vector<int> order_;          // groups sorted along z
  std::vector<Box> orderBoxes_;     // their boxes, grown by contactOffset
  std::vector<PairRecord> table_;   // pairs followed, sorted
  std::vector<PairRecord> found_;   // pairs of the running step
  std::vector<PairRecord> begun_, ended_;
  std::vector<std::pair<int, int>> scratchHits_;
  std::vector<int> scratchA_, scratchB_;
  std::vector<Box> scratchBoxA_, scratchBoxB_;
  std::vector<Candidate> candidates_;
  std::vector<const Node*> chain_;
  std::uint64_t nextColliderId_ = 1, nextBodyId_ = 1, nextGroupUid_ = 1;
  std::int64_t step_ = 0;
  float stepSeconds_ = 0.02f;
  bool stepping_ = false;
  bool inFlightEnded_ = false;
};

// Read for every group and collider of a step or query: here, so that every phase inlines them.
inline PhysicsWorldInternal::Box PhysicsWorldInternal::WorldBox(const ColliderRecord& r) const {
  const Group& G = groups_[r.group];
  Vector3 o = Vector3::Scale(G.scale, r.origin);
  Vector3 c = G.pos + (G.rotated ? G.rot * o : o) + Vector3::Scale(G.scale, r.offset);
  Vector3 h = Vector3::Scale(physics::Abs(G.scale), r.half);
  return {c - h, c + h};
}

inline float PhysicsWorldInternal::Margin(const Group& G) const {
  if (G.refreshed == kNever) return physics::kInfinity;
  return settings_.maxRelativeSpeed * stepSeconds_ * static_cast<float>(step_ - G.refreshed + 1);
}

inline bool PhysicsWorldInternal::GroupTakesPart(const Group& G) const {
  return G.uid && G.readable && !G.orphan && G.active;
}

inline bool PhysicsWorldInternal::GroupIsDynamic(const Group& G) const {
  return G.readable && !G.orphan && G.dynamic;
}

}  // namespace dashra
