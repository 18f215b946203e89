/*
 * The public world forwards its calls to PhysicsWorldInternal, whose records of colliders and
 * bodies are kept here. ColliderEnabled gives a collider a slot and puts it in a group,
 * ColliderDisabled takes it out of the group and ends its pairs but leaves it the slot, and
 * ColliderFreed gives the slot back for reuse. A group index of 0 or more in the record is what
 * marks a collider as taking part. Changes of body are queued as regroups, not carried out at
 * once.
 */
#include "platform/engine/PhysicsWorld.hpp"

#include <algorithm>

#include "platform/engine/Collider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorldInternal.hpp"
#include "platform/engine/Rigidbody.hpp"

namespace dashra {

PhysicsWorld::PhysicsWorld() : internal_(std::make_unique<PhysicsWorldInternal>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float deltaSeconds) {
  internal_->Step(deltaSeconds);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                unsigned layerMask, bool queryTriggers) {
  return internal_->Raycast(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, unsigned layerMask,
                                                   bool queryTriggers) {
  return internal_->OverlapSphere(center, radius, layerMask, queryTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, unsigned layerMask,
                                                bool queryTriggers) {
  return internal_->OverlapBox(center, halfExtents, layerMask, queryTriggers);
}

void PhysicsWorld::SyncTransforms() {
  internal_->SyncTransforms();
}

const std::vector<Rigidbody*>& PhysicsWorld::Bodies() const {
  return internal_->Bodies();
}

size_t PhysicsWorld::ColliderCount() const {
  return internal_->ColliderCount();
}

size_t PhysicsWorld::GroupCount() const {
  return internal_->GroupCount();
}

size_t PhysicsWorld::PairCount() const {
  return internal_->PairCount();
}

// ---------------------------------------------------------------------------------------------
// Records kept for colliders and bodies

PhysicsWorldInternal::~PhysicsWorldInternal() {
  // Scene teardown frees colliders and bodies before the world; anything left forgets it.
  for (auto& r : colliders_)
    if (r.collider) {
      r.collider->world_ = nullptr;
      r.collider->slot_ = -1;
    }
  for (Rigidbody* b : bodies_)
    if (b) b->world_ = nullptr;
}

void PhysicsWorldInternal::ColliderEnabled(Collider& c) {
  if (!c.world_) {
    c.world_ = this;
    // The id is given once and stays with the collider, even if it later gets another slot; 0
    // means it has none yet.
    if (c.id_ == 0) c.id_ = nextColliderId_++;
    int slot;
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    } else {
      slot = static_cast<int>(colliders_.size());
      colliders_.emplace_back();
    }
    colliders_[slot] = ColliderRecord{};
    colliders_[slot].collider = &c;
    colliders_[slot].id = c.id_;
    c.slot_ = slot;
  }
  // A second enable without a disable between them ends here. A collider that was disabled still
  // has its slot but no group, so it goes on to join one.
  if (colliders_[c.slot_].group >= 0) return;
  AddToGroup(c.slot_);
}

void PhysicsWorldInternal::ColliderDisabled(Collider& c, bool report) {
  int s = c.slot_;
  if (s < 0 || colliders_[s].group < 0) return;
  RemoveFromGroup(s);
  std::uint64_t id = colliders_[s].id;
  std::vector<PairRecord> ended;
  // The index moves on only when nothing was erased, because erasing record 2 brings record 3 into
  // place 2. Erasing this way also keeps the order of the remaining pairs.
  for (size_t i = 0; i < table_.size();) {
    PairRecord& p = table_[i];
    if (p.idA == id || p.idB == id) {
      if (p.state == stateDelivered)
        ended.push_back(p);
      else if (p.state == stateDelivering)
        inFlightEnded_ = true;  // its begin is being reported
      table_.erase(table_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // Sent from copies once the table holds no pair of this collider, since callbacks may change the
  // table. Pairs whose begin was not delivered get no end.
  if (report)
    for (const PairRecord& e : ended) Send(e, false);
}

void PhysicsWorldInternal::ColliderFreed(Collider& c) {
  int s = c.slot_;
  if (s < 0) return;
  if (colliders_[s].group >= 0) RemoveFromGroup(s);
  // Normally OnDisable already ended every pair; this is the path for memory going away anyway.
  std::uint64_t id = colliders_[s].id;
  // The pairs go without any report, and before the record is reset, while its id still identifies
  // them.
  std::erase_if(table_, [&](const PairRecord& p) { return p.idA == id || p.idB == id; });
  colliders_[s] = ColliderRecord{};
  freeSlots_.push_back(s);
  c.world_ = nullptr;
  c.slot_ = -1;
}

void PhysicsWorldInternal::BodyEnabled(Rigidbody& b) {
  if (!b.world_) {
    b.world_ = this;
    if (b.id_ == 0) b.id_ = nextBodyId_++;
    bodies_.push_back(&b);
  }
  // Colliders below it now belong to it (it may have been added after them).
  std::vector<Collider*> below;
  b.GetNode().GetComponentsInChildren(below);
  // Only colliders already in a group need moving; the others get their body when AddToGroup runs
  // on enabling. The move itself asks each collider for its body again.
  for (Collider* c : below)
    if (c->world_ == this && c->slot_ >= 0 && colliders_[c->slot_].group >= 0) QueueRegroup(c->slot_);
}

void PhysicsWorldInternal::BodyGone(Rigidbody& b) {
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    Group& G = groups_[g];
    if (!G.uid || G.body != &b) continue;
    // The key holds the body's address, so it must leave the map now, or a later body at the same
    // address could find this group.
    auto it = groupByKey_.find(G.key);
    if (it != groupByKey_.end() && it->second == g) groupByKey_.erase(it);
    G.body = nullptr;
    G.orphan = true;
    // Orphaned and unreadable, the group is passed over by ReadRoot and RefreshGroup until its
    // queued members have moved out and the last one frees it.
    G.readable = false;
    for (int s : G.members) QueueRegroup(s);
  }
  if (b.world_ == this) {
    // The entry becomes null instead of being erased, so the other bodies keep their positions and
    // readers of the list must check for null.
    std::replace(bodies_.begin(), bodies_.end(), &b, static_cast<Rigidbody*>(nullptr));
    b.world_ = nullptr;
  }
}

size_t PhysicsWorldInternal::ColliderCount() const {
  return static_cast<size_t>(std::count_if(colliders_.begin(), colliders_.end(),
                                           [](const ColliderRecord& r) { return r.group >= 0; }));
}

size_t PhysicsWorldInternal::GroupCount() const {
  return static_cast<size_t>(
      std::count_if(groups_.begin(), groups_.end(), [](const Group& g) { return g.uid != 0; }));
}

}  // namespace dashra
