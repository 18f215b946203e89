#pragma once
// The rigid-body world of axis-aligned boxes, stepped once per fixed step by the Scene
// (scene.Physics()). Everything is deterministic: reports come in the order in which colliders
// first took part, never in pointer or hash order.
//
// Taking part: see Collider and Rigidbody. A body is dynamic (isKinematic false) or kinematic.
//
// Which pairs are reported:
//   - solid against solid: OnCollisionEnter/Exit when at least one side belongs to a dynamic body
//     and the boxes overlap or are closer than contactOffset (so a body resting on a floor keeps
//     its contact). A dynamic body is pushed out of static colliders and kinematic bodies only; two
//     dynamic bodies report their contact but do not push each other.
//   - a trigger on either side: OnTriggerEnter/Exit when at least one side belongs to a body (of
//     any kind) and the boxes overlap or touch.
//   - never two colliders of the same body, never two colliders without a body.
// Each report goes to every component (not destroyed; enabled or not) of the collider's node, and
// of its body's node when that is another node; each side receives the other collider. Within a
// step all begins are reported first, then all ends, each in the order of the colliders' ids.
// Begins and ends are found by comparing this step's pairs with the last step's, so each is
// reported exactly once. A collider that stops taking part because it is disabled, hidden (its
// node or an ancestor deactivated) or destroyed ends its pairs at once, from its OnDisable, while
// both sides still exist. A body that is switched off, becomes kinematic or loses its collider's
// pair in any other way ends it at the next step. Callbacks may move, hide, destroy or create
// anything, and may query the world.
//
// One step (Step): every awake dynamic body gets gravity and its pushes, then moves along y, x and
// z in turn, each stopped at the first solid face in its way (so no speed carries it through a
// floor or a wall of any thickness); whatever still overlaps it (static colliders moved into it)
// pushes it out along the axis of least overlap, and its velocity into that face becomes 0. Then
// pairs are found and reported. The contact point is the centre of the overlap box, or of the face
// area where the boxes touch, after the push-out: it lies on the touched side of both boxes.
//
// Placements. Nothing tells the world when a node moves, so it reads them. To keep a step's cost
// following the colliders near the bodies, colliders are kept in groups under a moving ancestor:
// the body's node for colliders of a body; for static colliders, the highest ancestor whose
// colliders span at most groupSpan units (the segment of a track, an obstacle, or the collider's
// own node). Every step and every query re-reads each group's ancestor, so moving a whole segment,
// or any collider that is itself a group's ancestor, is always exact. Colliders of dynamic bodies
// and of bodies with few colliders (16 or fewer: a character) are re-read every step, and so is
// every group close to a dynamic body or to a query. Other groups' colliders may lag in their
// motion relative to the group's ancestor while the group is far from every dynamic body and
// query, by at most maxRelativeSpeed × (time since the group was re-read); "close" allows for that
// lag. So may changes of a collider's centre, size or isTrigger there. A newly enabled or
// moved-between-groups collider is re-read at the next step or query. Call SyncTransforms() to
// re-read everything at once.
//
// Queries see placements as they are at the time of the call (see above) and skip colliders that
// take no part. Layer masks have bit (1 << node layer) for each layer they include.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/engine/Layers.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/RaycastHit.hpp"

namespace dashra {

class Collider;
class Node;
class Rigidbody;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity{0, -9.81f, 0};  // units/s², applied to dynamic bodies with useGravity
  float contactOffset = 0.01f;    // solid boxes this close (units) are in contact
  // How fast (units/s) a collider may move relative to its group's ancestor and still be found
  // when it comes near a body; see "Placements".
  float maxRelativeSpeed = 100;
  // Largest extent (units) of a group of static colliders before it is split below its ancestor.
  float groupSpan = 64;

  // One fixed step: integrate, resolve, report contacts and triggers. Ignored when called from
  // inside a report of the running step.
  void Step(float deltaSeconds);

  // The nearest box hit along the ray within maxDistance (inclusive). A box that contains the
  // origin strictly inside is not hit; equal distances go to the earlier collider. Triggers only
  // with queryTriggers. nullopt for no hit, a zero direction or a negative distance.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    unsigned layerMask = kAllLayers, bool queryTriggers = false);
  // Colliders whose box comes within radius of the centre (distance ≤ radius counts), in the
  // order of their ids. Triggers included unless queryTriggers is false.
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, unsigned layerMask = kAllLayers,
                                       bool queryTriggers = true);
  // Colliders whose box overlaps or touches the box (centre, half-size), in the order of their ids.
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, unsigned layerMask = kAllLayers,
                                    bool queryTriggers = true);
  // Re-reads every collider's placement now.
  void SyncTransforms();

  // Every body that has taken part, in that order (entries may be null until the next step).
  const std::vector<Rigidbody*>& Bodies() const { return bodies_; }
  // Colliders taking part or waiting to (enabled and active), groups, and pairs being followed.
  size_t ColliderCount() const;
  size_t GroupCount() const;
  size_t PairCount() const { return table_.size(); }

  // Corners of a world box, as the world keeps them.
  struct Box {
    Vector3 lo, hi;
  };

 private:
  friend class Collider;
  friend class Rigidbody;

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
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 4;

  // Called by colliders and bodies.
  void ColliderEnabled(Collider& c);
  void ColliderDisabled(Collider& c, bool report);
  void ColliderFreed(Collider& c);
  void BodyEnabled(Rigidbody& b);
  void BodyGone(Rigidbody& b);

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
  const Box& Aggregate(int g);
  Box WorldBox(const ColliderRecord& r) const;
  float Margin(const Group& g) const;
  bool GroupTakesPart(const Group& g) const;
  bool GroupIsDynamic(const Group& g) const;
  int GroupOf(const Rigidbody& b) const;

  // Step.
  void MoveBody(Rigidbody& body, float dt);
  void RefreshNearDynamic();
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
  PairRecord inFlight_;
  bool hasInFlight_ = false;
};

}  // namespace dashra
