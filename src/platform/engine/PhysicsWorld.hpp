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

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Layers.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/RaycastHit.hpp"

namespace dashra {

class Collider;
class PhysicsWorldInternal;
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
  const std::vector<Rigidbody*>& Bodies() const;
  // Colliders taking part or waiting to (enabled and active), groups, and pairs being followed.
  size_t ColliderCount() const;
  size_t GroupCount() const;
  size_t PairCount() const;

 private:
  friend class Collider;   // joins and leaves through internal_
  friend class Rigidbody;  // likewise
  std::unique_ptr<PhysicsWorldInternal> internal_;
};

}  // namespace dashra
