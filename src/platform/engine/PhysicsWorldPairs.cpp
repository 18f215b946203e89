// The pairs of a step: groups swept along z, the colliders of neighbouring groups tested, and the
// begins and ends found by comparing with the last step's pairs, reported in the colliders' order.

#include <algorithm>
#include <cmath>

#include "platform/engine/Collider.hpp"
#include "platform/engine/Collision.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/PhysicsWorldInternal.hpp"
#include "platform/engine/Rigidbody.hpp"

namespace dashra {

namespace {
using physics::Inflate;
using physics::Intersect;
using physics::Max;
using physics::Min;
using physics::Overlaps;

// Two groups whose relative offset changed by less than this (units) reuse last step's overlaps.
constexpr float kCacheSlack = 1e-4f;
}  // namespace

void PhysicsWorldInternal::BuildOrder() {
  size_t k = 0;
  for (int g : order_) {
    Group& G = groups_[g];
    if (G.inOrder && GroupTakesPart(G))
      order_[k++] = g;
    else
      G.inOrder = false;
  }
  order_.resize(k);
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    Group& G = groups_[g];
    if (!G.inOrder && GroupTakesPart(G)) {
      order_.push_back(g);
      G.inOrder = true;
    }
  }
  orderBoxes_.resize(order_.size());
  for (size_t i = 0; i < order_.size(); ++i)
    orderBoxes_[i] = Inflate(Aggregate(order_[i]), settings_.contactOffset);
  // Insertion sort along z: the track keeps its order from step to step, so this is nearly free.
  for (size_t i = 1; i < order_.size(); ++i) {
    int g = order_[i];
    Box box = orderBoxes_[i];
    size_t j = i;
    while (j > 0 && orderBoxes_[j - 1].lo.z > box.lo.z) {
      order_[j] = order_[j - 1];
      orderBoxes_[j] = orderBoxes_[j - 1];
      --j;
    }
    order_[j] = g;
    orderBoxes_[j] = box;
  }
}

void PhysicsWorldInternal::FindPairs() {
  found_.clear();
  BuildOrder();
  for (size_t i = 0; i < order_.size(); ++i) {
    const Box& a = orderBoxes_[i];
    bool sourceA = groups_[order_[i]].body != nullptr;
    for (size_t j = i + 1; j < order_.size(); ++j) {
      const Box& b = orderBoxes_[j];
      if (b.lo.z > a.hi.z) break;
      if (!sourceA && groups_[order_[j]].body == nullptr) continue;  // two static groups never pair
      if (a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y)
        TestGroups(order_[i], order_[j]);
    }
  }
  for (int g : order_)
    std::erase_if(groups_[g].cache, [&](const PairCache& c) { return c.usedStep != step_; });
}

void PhysicsWorldInternal::TestGroups(int a, int b) {
  Group& A = groups_[a];
  Group& B = groups_[b];
  bool dynamic = GroupIsDynamic(A) || GroupIsDynamic(B);
  if (dynamic) {
    scratchHits_.clear();
    ComputeHits(a, b, false, scratchHits_);
    for (auto [sa, sb] : scratchHits_) Classify(sa, sb, true);
    return;
  }
  // Neither side moves by physics: a track segment next to another keeps its overlaps while both
  // move together, so last step's answer is reused.
  PairCache* cache = nullptr;
  for (PairCache& c : A.cache)
    if (c.otherUid == B.uid) cache = &c;
  Vector3 offset = B.pos - A.pos;
  // Far along the track the positions' own rounding is larger than the absolute slack.
  float magnitude = std::max({std::fabs(A.pos.x), std::fabs(A.pos.y), std::fabs(A.pos.z), std::fabs(B.pos.x),
                              std::fabs(B.pos.y), std::fabs(B.pos.z)});
  float slack = kCacheSlack + 1e-6f * magnitude;
  bool valid = cache && !A.rotated && !B.rotated && cache->version == A.version &&
               cache->otherVersion == B.version && cache->scale == A.scale && cache->otherScale == B.scale &&
               std::fabs(cache->offset.x - offset.x) <= slack &&
               std::fabs(cache->offset.y - offset.y) <= slack &&
               std::fabs(cache->offset.z - offset.z) <= slack;
  if (!cache) {
    A.cache.emplace_back();
    cache = &A.cache.back();
    cache->otherUid = B.uid;
  }
  if (!valid) {
    cache->hits.clear();
    ComputeHits(a, b, true, cache->hits);
    cache->version = A.version;
    cache->otherVersion = B.version;
    cache->offset = offset;
    cache->scale = A.scale;
    cache->otherScale = B.scale;
  }
  cache->usedStep = step_;
  for (auto [sa, sb] : cache->hits) Classify(sa, sb, false);
}

void PhysicsWorldInternal::ComputeHits(int a, int b, bool triggersOnly,
                                       std::vector<std::pair<int, int>>& hits) {
  Box region = Intersect(Inflate(Aggregate(a), settings_.contactOffset),
                         Inflate(Aggregate(b), settings_.contactOffset));
  auto gather = [&](int g, std::vector<int>& slots, std::vector<Box>& boxes) {
    slots.clear();
    boxes.clear();
    for (int s : groups_[g].members) {
      Box m = WorldBox(colliders_[s]);
      if (Overlaps(m, region)) {
        slots.push_back(s);
        boxes.push_back(m);
      }
    }
  };
  gather(a, scratchA_, scratchBoxA_);
  gather(b, scratchB_, scratchBoxB_);
  for (size_t i = 0; i < scratchA_.size(); ++i) {
    Box ai = Inflate(scratchBoxA_[i], settings_.contactOffset);
    bool triggerA = colliders_[scratchA_[i]].trigger;
    for (size_t j = 0; j < scratchB_.size(); ++j) {
      // Without a dynamic body only pairs with a trigger can ever be reported.
      if (triggersOnly && !triggerA && !colliders_[scratchB_[j]].trigger) continue;
      if (Overlaps(ai, scratchBoxB_[j])) hits.emplace_back(scratchA_[i], scratchB_[j]);
    }
  }
}

void PhysicsWorldInternal::Classify(int sa, int sb, bool anyDynamic) {
  const ColliderRecord& ra = colliders_[sa];
  const ColliderRecord& rb = colliders_[sb];
  Box a = WorldBox(ra), b = WorldBox(rb);
  int kind;
  if (ra.collider->isTrigger || rb.collider->isTrigger) {
    if (!Overlaps(a, b)) return;  // triggers need the boxes to meet, not just come close
    kind = kindTrigger;
  } else {
    if (!anyDynamic) return;  // kinematic and static solids pass through each other silently
    kind = kindContact;
  }
  PairRecord p;
  p.kind = kind;
  p.point = (Max(a.lo, b.lo) + Min(a.hi, b.hi)) * 0.5f;
  if (ra.id < rb.id) {
    p.idA = ra.id, p.slotA = sa, p.idB = rb.id, p.slotB = sb;
  } else {
    p.idA = rb.id, p.slotA = sb, p.idB = ra.id, p.slotB = sa;
  }
  found_.push_back(p);
}

PhysicsWorldInternal::PairRecord* PhysicsWorldInternal::FindPair(const PairRecord& key) {
  auto it = std::lower_bound(table_.begin(), table_.end(), key);
  return it != table_.end() && it->SameKey(key) ? &*it : nullptr;
}

void PhysicsWorldInternal::DeliverStep() {
  std::sort(found_.begin(), found_.end());
  begun_.clear();
  ended_.clear();
  size_t i = 0, j = 0;
  while (i < table_.size() || j < found_.size()) {
    if (j < found_.size() && (i == table_.size() || found_[j] < table_[i])) {
      found_[j].state = statePending;
      begun_.push_back(found_[j++]);
    } else if (i < table_.size() && (j == found_.size() || table_[i] < found_[j])) {
      if (table_[i].state == stateDelivered) ended_.push_back(table_[i]);
      ++i;
    } else {
      found_[j++].state = table_[i++].state;
    }
  }
  table_.swap(found_);
  // Reports may disable colliders (ending pairs at once) or query the world, never step it.
  std::vector<PairRecord> begun = std::move(begun_), ended = std::move(ended_);
  for (const PairRecord& key : begun) {
    PairRecord* p = FindPair(key);
    if (!p || p->state != statePending) continue;  // ended before its begin was reported
    p->state = stateDelivering;
    PairRecord copy = *p;
    inFlightEnded_ = false;
    Send(copy, true);
    if (inFlightEnded_) {
      Send(copy, false);
    } else if ((p = FindPair(copy))) {
      p->state = stateDelivered;
    }
    inFlightEnded_ = false;
  }
  for (const PairRecord& e : ended) Send(e, false);
  begun.clear();
  ended.clear();
  begun_.swap(begun);  // keep the capacity
  ended_.swap(ended);
}

Collider* PhysicsWorldInternal::Live(int slot, std::uint64_t id) const {
  if (slot < 0 || slot >= static_cast<int>(colliders_.size())) return nullptr;
  const ColliderRecord& r = colliders_[slot];
  return r.collider && r.id == id ? r.collider : nullptr;
}

void PhysicsWorldInternal::Send(const PairRecord& p, bool enter) {
  SendSide(p, enter, p.slotA, p.idA, p.slotB, p.idB);
  SendSide(p, enter, p.slotB, p.idB, p.slotA, p.idA);
}

void PhysicsWorldInternal::SendSide(const PairRecord& p, bool enter, int slot, std::uint64_t id,
                                    int otherSlot, std::uint64_t otherId) {
  // The collider's own node first, then its body's node when that is another node. Everything is
  // looked up again before each call: a report may destroy or re-parent anything.
  for (int target = 0; target < 2; ++target) {
    for (size_t i = 0;; ++i) {
      Collider* self = Live(slot, id);
      Collider* other = Live(otherSlot, otherId);
      if (!self || !other) return;
      Node* node = self->NodePtr();
      if (target == 1) {
        Rigidbody* body = self->AttachedRigidbody();
        if (!body || body->NodePtr() == node) return;
        node = body->NodePtr();
      }
      if (i >= node->Components().size()) break;
      Component* c = node->Components()[i].get();
      if (c->IsDestroyed()) continue;
      if (p.kind == kindTrigger) {
        if (enter)
          c->OnTriggerEnter(*other);
        else
          c->OnTriggerExit(*other);
      } else {
        Collision collision;
        collision.collider = other;
        collision.rigidbody = other->AttachedRigidbody();
        collision.thisCollider = self;
        collision.point = p.point;
        collision.contactCount = enter ? 1 : 0;
        if (enter)
          c->OnCollisionEnter(collision);
        else
          c->OnCollisionExit(collision);
      }
    }
  }
}

}  // namespace dashra
