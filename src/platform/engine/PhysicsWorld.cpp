#include "platform/engine/PhysicsWorld.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/Collider.hpp"
#include "platform/engine/Collision.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Rigidbody.hpp"

namespace dashra {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Overlaps thinner than this (units) are touching, not penetrating: a body resting on a floor
// neither sinks in nor gets pushed up by rounding.
constexpr float kTouchSlack = 1e-4f;
// Two groups whose relative offset changed by less than this (units) reuse last step's overlaps.
constexpr float kCacheSlack = 1e-4f;
constexpr int kMaxDepth = 256;  // guards a parent chain walk
// Bodies with at most this many colliders have them re-read every step; larger ones (a track
// segment carrying a kinematic body) are read like static groups.
constexpr size_t kSmallBodyColliders = 16;

float Get(const Vector3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
float& Ref(Vector3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vector3 Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}
inline bool IsIdentity(const Quaternion& q) {
  return q.x == 0 && q.y == 0 && q.z == 0;
}
inline Vector3 Rotate(const Quaternion& q, Vector3 v) {
  return IsIdentity(q) ? v : q * v;
}

using Box = PhysicsWorld::Box;

bool Overlaps(const Box& a, const Box& b) {
  return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
         b.lo.z <= a.hi.z;
}
Box Inflate(const Box& b, float m) {
  return {b.lo - Vector3{m, m, m}, b.hi + Vector3{m, m, m}};
}
Box Union(const Box& a, const Box& b) {
  return {Min(a.lo, b.lo), Max(a.hi, b.hi)};
}
Box Intersect(const Box& a, const Box& b) {
  return {Max(a.lo, b.lo), Min(a.hi, b.hi)};
}
Box Shift(const Box& b, Vector3 d) {
  return {b.lo + d, b.hi + d};
}
float SqrDistance(const Box& b, Vector3 p) {
  Vector3 c{std::clamp(p.x, b.lo.x, b.hi.x), std::clamp(p.y, b.lo.y, b.hi.y),
            std::clamp(p.z, b.lo.z, b.hi.z)};
  return (c - p).SqrLength();
}
bool StrictlyInside(const Box& b, Vector3 p) {
  return p.x > b.lo.x && p.x < b.hi.x && p.y > b.lo.y && p.y < b.hi.y && p.z > b.lo.z && p.z < b.hi.z;
}
// A ray prepared for slab tests: origin and the inverse of its unit direction (0 along axes the
// direction does not follow).
struct Ray {
  Vector3 o, inv;
  bool flat[3];
  Ray(Vector3 origin, Vector3 direction) : o(origin) {
    for (int a = 0; a < 3; ++a) {
      flat[a] = std::fabs(Get(direction, a)) < 1e-12f;
      Ref(inv, a) = flat[a] ? 0.0f : 1.0f / Get(direction, a);
    }
  }
};
// Slab test of the line o + t d; the parameter range inside the box, and the axis that bounds
// its entry.
inline bool RayBox(const Ray& ray, const Box& b, float& t0, float& t1, int& entryAxis) {
  t0 = -kInfinity;
  t1 = kInfinity;
  entryAxis = -1;
  for (int a = 0; a < 3; ++a) {
    float oa = Get(ray.o, a), lo = Get(b.lo, a), hi = Get(b.hi, a);
    if (ray.flat[a]) {
      if (oa < lo || oa > hi) return false;
      continue;
    }
    float inv = Get(ray.inv, a);
    float n = (lo - oa) * inv, f = (hi - oa) * inv;
    if (n > f) std::swap(n, f);
    if (n > t0) {
      t0 = n;
      entryAxis = a;
    }
    t1 = std::min(t1, f);
    if (t0 > t1) return false;
  }
  return true;
}
// The two axes other than `axis` overlap by more than a touch.
bool OverlapsAcross(const Box& a, const Box& b, int axis) {
  for (int o = 0; o < 3; ++o) {
    if (o == axis) continue;
    if (!(Get(a.lo, o) < Get(b.hi, o) - kTouchSlack && Get(b.lo, o) < Get(a.hi, o) - kTouchSlack))
      return false;
  }
  return true;
}
}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
  // Scene teardown frees colliders and bodies before the world; anything left forgets it.
  for (auto& r : colliders_)
    if (r.collider) {
      r.collider->world_ = nullptr;
      r.collider->slot_ = -1;
    }
  for (Rigidbody* b : bodies_)
    if (b) b->world_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Records kept for colliders and bodies

void PhysicsWorld::ColliderEnabled(Collider& c) {
  if (!c.world_) {
    c.world_ = this;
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
  if (colliders_[c.slot_].group >= 0) return;
  AddToGroup(c.slot_);
}

void PhysicsWorld::ColliderDisabled(Collider& c, bool report) {
  int s = c.slot_;
  if (s < 0 || colliders_[s].group < 0) return;
  RemoveFromGroup(s);
  std::uint64_t id = colliders_[s].id;
  std::vector<PairRecord> ended;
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
  if (report)
    for (const PairRecord& e : ended) Send(e, false);
}

void PhysicsWorld::ColliderFreed(Collider& c) {
  int s = c.slot_;
  if (s < 0) return;
  if (colliders_[s].group >= 0) RemoveFromGroup(s);
  // Normally OnDisable already ended every pair; this is the path for memory going away anyway.
  std::uint64_t id = colliders_[s].id;
  std::erase_if(table_, [&](const PairRecord& p) { return p.idA == id || p.idB == id; });
  colliders_[s] = ColliderRecord{};
  freeSlots_.push_back(s);
  c.world_ = nullptr;
  c.slot_ = -1;
}

void PhysicsWorld::BodyEnabled(Rigidbody& b) {
  if (!b.world_) {
    b.world_ = this;
    if (b.id_ == 0) b.id_ = nextBodyId_++;
    bodies_.push_back(&b);
  }
  // Colliders below it now belong to it (it may have been added after them).
  std::vector<Collider*> below;
  b.GetNode().GetComponentsInChildren(below);
  for (Collider* c : below)
    if (c->world_ == this && c->slot_ >= 0 && colliders_[c->slot_].group >= 0) QueueRegroup(c->slot_);
}

void PhysicsWorld::BodyGone(Rigidbody& b) {
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    Group& G = groups_[g];
    if (!G.uid || G.body != &b) continue;
    auto it = groupByKey_.find(G.key);
    if (it != groupByKey_.end() && it->second == g) groupByKey_.erase(it);
    G.body = nullptr;
    G.orphan = true;
    G.readable = false;
    for (int s : G.members) QueueRegroup(s);
  }
  if (b.world_ == this) {
    std::replace(bodies_.begin(), bodies_.end(), &b, static_cast<Rigidbody*>(nullptr));
    b.world_ = nullptr;
  }
}

size_t PhysicsWorld::ColliderCount() const {
  return static_cast<size_t>(std::count_if(colliders_.begin(), colliders_.end(),
                                           [](const ColliderRecord& r) { return r.group >= 0; }));
}

size_t PhysicsWorld::GroupCount() const {
  return static_cast<size_t>(
      std::count_if(groups_.begin(), groups_.end(), [](const Group& g) { return g.uid != 0; }));
}

// ---------------------------------------------------------------------------------------------
// Groups

const Node* PhysicsWorld::StaticRoot(const Node* node) {
  chain_.clear();
  for (const Node* n = node; n; n = n->Parent()) {
    if (!n->Parent() && n != node) break;  // the scene's root holds everything: never a group
    chain_.push_back(n);
  }
  for (size_t i = chain_.size(); i-- > 1;)
    if (!splitRoots_.count(chain_[i])) return chain_[i];
  return chain_[0];
}

void PhysicsWorld::AddToGroup(int s) {
  Collider& c = *colliders_[s].collider;
  Rigidbody* body = c.AttachedRigidbody();
  const Node* root = body ? body->NodePtr() : StaticRoot(c.NodePtr());
  std::pair<const void*, const void*> key{root, body};
  int g;
  auto it = groupByKey_.find(key);
  if (it != groupByKey_.end()) {
    g = it->second;
  } else {
    if (!freeGroups_.empty()) {
      g = freeGroups_.back();
      freeGroups_.pop_back();
    } else {
      g = static_cast<int>(groups_.size());
      groups_.emplace_back();
    }
    groups_[g] = Group{};
    groups_[g].uid = nextGroupUid_++;
    groups_[g].key = key;
    groups_[g].root = root;
    groups_[g].body = body;
    groupByKey_[key] = g;
  }
  Group& G = groups_[g];
  ColliderRecord& r = colliders_[s];
  bool changed = false;
  Measure(r, root, changed);  // the root is an ancestor of the collider's node: always reached
  r.group = g;
  r.indexInGroup = static_cast<int>(G.members.size());
  G.members.push_back(s);
  ++G.version;
  G.localDirty = true;
  // Whoever just enabled the collider may still be placing it: read the whole group next time.
  G.refreshed = kNever;
  ReadRoot(g);
}

void PhysicsWorld::RemoveFromGroup(int s) {
  ColliderRecord& r = colliders_[s];
  int g = r.group;
  if (g < 0) return;
  Group& G = groups_[g];
  int idx = r.indexInGroup;
  int last = G.members.back();
  G.members[idx] = last;
  colliders_[last].indexInGroup = idx;
  G.members.pop_back();
  if (G.rep >= static_cast<int>(G.members.size())) G.rep = 0;
  r.group = -1;
  r.indexInGroup = -1;
  ++G.version;
  G.localDirty = true;
  if (G.members.empty()) FreeGroup(g);
}

void PhysicsWorld::FreeGroup(int g) {
  Group& G = groups_[g];
  auto it = groupByKey_.find(G.key);
  if (it != groupByKey_.end() && it->second == g) groupByKey_.erase(it);
  G = Group{};
  freeGroups_.push_back(g);
}

void PhysicsWorld::QueueRegroup(int s) {
  ColliderRecord& r = colliders_[s];
  if (r.regroupQueued) return;
  r.regroupQueued = true;
  regroup_.push_back(s);
}

void PhysicsWorld::ProcessRegroups() {
  for (size_t i = 0; i < regroup_.size(); ++i) {  // moving a collider may queue others
    int s = regroup_[i];
    ColliderRecord& r = colliders_[s];
    if (!r.regroupQueued) continue;
    r.regroupQueued = false;
    if (!r.collider || r.group < 0) continue;
    RemoveFromGroup(s);
    AddToGroup(s);
  }
  regroup_.clear();
}

bool PhysicsWorld::Measure(ColliderRecord& r, const Node* root, bool& changed) {
  const Collider& c = *r.collider;
  const Node* n = c.NodePtr();
  Vector3 origin, scale = Vector3::One();
  int depth = 0;
  if (n != root) {
    origin = n->localPosition;
    scale = n->localScale;
    depth = 1;
    // Only live parents are read; the ancestor is compared, and read only once reached.
    for (const Node* p = n->Parent(); p != root; p = p->Parent(), ++depth) {
      if (!p || depth > kMaxDepth) return false;
      origin = p->localPosition + Rotate(p->localRotation, Vector3::Scale(p->localScale, origin));
      scale = Vector3::Scale(p->localScale, scale);
    }
  }
  Vector3 offset = Vector3::Scale(c.LocalCenter(), scale);
  Vector3 half = Abs(Vector3::Scale(c.LocalSize(), scale)) * 0.5f;
  changed = !(origin == r.origin && offset == r.offset && half == r.half && depth == r.depth &&
              c.isTrigger == r.trigger);
  r.trigger = c.isTrigger;
  r.origin = origin;
  r.offset = offset;
  r.half = half;
  r.depth = depth;
  return true;
}

void PhysicsWorld::ReadRoot(int g) {
  Group& G = groups_[g];
  G.readable = false;
  if (G.orphan || G.members.empty()) return;
  bool reached = false;
  size_t count = G.members.size();
  for (size_t k = 0; k < count && !reached; ++k) {
    size_t idx = (static_cast<size_t>(G.rep) + k) % count;
    int s = G.members[idx];
    int depth = 0;
    for (const Node* n = colliders_[s].collider->NodePtr(); n && depth <= kMaxDepth; n = n->Parent(), ++depth)
      if (n == G.root) {
        reached = true;
        G.rep = static_cast<int>(idx);
        break;
      }
    if (!reached) QueueRegroup(s);  // it left the group's ancestor
  }
  if (!reached) return;
  const Node* root = G.root;
  Vector3 pos = root->localPosition, scale = root->localScale;
  Quaternion rot = root->localRotation;
  for (const Node* p = root->Parent(); p; p = p->Parent()) {
    pos = p->localPosition + Rotate(p->localRotation, Vector3::Scale(p->localScale, pos));
    scale = Vector3::Scale(p->localScale, scale);
    if (!IsIdentity(p->localRotation)) rot = p->localRotation * rot;
  }
  // Read once here for the whole step or query: nothing runs between this and its uses.
  G.active = !G.body || G.body->TakesPart();
  G.dynamic = G.body && G.active && !G.body->isKinematic;
  if (!(pos == G.pos && scale == G.scale && rot == G.rot)) {
    G.pos = pos;
    G.scale = scale;
    G.rot = rot;
    G.rotated = !IsIdentity(rot);
    G.worldDirty = true;
  }
  G.readable = true;
}

void PhysicsWorld::ReadRoots() {
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g)
    if (groups_[g].uid) ReadRoot(g);
}

void PhysicsWorld::RefreshGroup(int g) {
  Group& G = groups_[g];
  if (!G.readable) return;
  bool any = false;
  int best = INT_MAX;
  for (size_t i = 0; i < G.members.size(); ++i) {
    int s = G.members[i];
    ColliderRecord& r = colliders_[s];
    if (r.regroupQueued) continue;
    bool changed = false;
    if (!Measure(r, G.root, changed)) {
      QueueRegroup(s);
      continue;
    }
    any = any || changed;
    if (r.depth < best) {
      best = r.depth;
      G.rep = static_cast<int>(i);
    }
  }
  if (any) {
    ++G.version;
    G.localDirty = true;
  }
  G.refreshed = step_;
  if (G.body) return;
  // A static group wider than groupSpan is always near something: split it below its ancestor.
  const Box& w = Aggregate(g);
  Vector3 extent = w.hi - w.lo;
  if (std::max({extent.x, extent.y, extent.z}) <= groupSpan) return;
  bool deeper = false;
  for (int s : G.members)
    if (colliders_[s].collider->NodePtr() != G.root) deeper = true;
  if (!deeper) return;
  splitRoots_.insert(G.root);
  for (int s : G.members)
    if (colliders_[s].collider->NodePtr() != G.root) QueueRegroup(s);
}

const PhysicsWorld::Box& PhysicsWorld::Aggregate(int g) {
  Group& G = groups_[g];
  if (G.localDirty) {
    Box local{G.members.empty() ? Vector3{} : Vector3{kInfinity, kInfinity, kInfinity},
              G.members.empty() ? Vector3{} : Vector3{-kInfinity, -kInfinity, -kInfinity}};
    for (int s : G.members) {
      const ColliderRecord& r = colliders_[s];
      Vector3 c = r.origin + r.offset;
      local.lo = Min(local.lo, c - r.half);
      local.hi = Max(local.hi, c + r.half);
    }
    G.local = local;
    G.localDirty = false;
    G.worldDirty = true;
  }
  if (G.worldDirty) {
    if (!G.rotated) {
      Vector3 a = G.pos + Vector3::Scale(G.scale, G.local.lo),
              b = G.pos + Vector3::Scale(G.scale, G.local.hi);
      G.world = {Min(a, b), Max(a, b)};
    } else {
      Box w{G.pos, G.pos};
      bool first = true;
      for (int s : G.members) {
        Box m = WorldBox(colliders_[s]);
        w = first ? m : Union(w, m);
        first = false;
      }
      G.world = w;
    }
    G.worldDirty = false;
  }
  return G.world;
}

PhysicsWorld::Box PhysicsWorld::WorldBox(const ColliderRecord& r) const {
  const Group& G = groups_[r.group];
  Vector3 o = Vector3::Scale(G.scale, r.origin);
  Vector3 c = G.pos + (G.rotated ? G.rot * o : o) + Vector3::Scale(G.scale, r.offset);
  Vector3 h = Vector3::Scale(Abs(G.scale), r.half);
  return {c - h, c + h};
}

float PhysicsWorld::Margin(const Group& G) const {
  if (G.refreshed == kNever) return kInfinity;
  return maxRelativeSpeed * stepSeconds_ * static_cast<float>(step_ - G.refreshed + 1);
}

bool PhysicsWorld::GroupTakesPart(const Group& G) const {
  return G.uid && G.readable && !G.orphan && G.active;
}

bool PhysicsWorld::GroupIsDynamic(const Group& G) const {
  return G.readable && !G.orphan && G.dynamic;
}

int PhysicsWorld::GroupOf(const Rigidbody& b) const {
  auto it = groupByKey_.find({b.NodePtr(), &b});
  return it == groupByKey_.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(float deltaSeconds) {
  if (stepping_) return;
  stepping_ = true;
  ++step_;
  if (deltaSeconds > 0) stepSeconds_ = deltaSeconds;
  std::erase(bodies_, nullptr);
  ProcessRegroups();
  ReadRoots();
  ProcessRegroups();
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* b = bodies_[i];
    if (!b) continue;
    b->lastStepMove_ = {};
    if (b->TakesPart() && !b->isKinematic) MoveBody(*b, deltaSeconds);
  }
  RefreshNearDynamic();
  // Colliders just enabled or moved between groups, and those of small bodies (a character whose
  // shape is resized or moved by its script, even while kinematic), are read every time.
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    Group& G = groups_[g];
    if (!G.uid || !G.readable || G.refreshed == step_) continue;
    if (G.refreshed == kNever || (G.body && G.members.size() <= kSmallBodyColliders)) RefreshGroup(g);
  }
  ProcessRegroups();
  FindPairs();
  DeliverStep();
  stepping_ = false;
}

void PhysicsWorld::MoveBody(Rigidbody& b, float dt) {
  int g = GroupOf(b);
  if (g >= 0) {
    RefreshGroup(g);
    if (!regroup_.empty()) {
      ProcessRegroups();
      g = GroupOf(b);
    }
  }
  if (b.sleeping_) return;

  Vector3 v = b.velocity + b.pendingAcceleration_ * dt;
  b.pendingAcceleration_ = {};
  if (b.useGravity) v += gravity * dt;
  for (int a = 0; a < 3; ++a)
    if (b.constraints & (1u << a)) Ref(v, a) = 0;
  Vector3 d = v * dt;

  Box body{};
  bool solid = false;
  if (g >= 0 && groups_[g].readable)
    for (int s : groups_[g].members) {
      const ColliderRecord& r = colliders_[s];
      if (r.collider->isTrigger) continue;
      Box m = WorldBox(r);
      body = solid ? Union(body, m) : m;
      solid = true;
    }

  Vector3 moved = d;
  if (solid) {
    Box swept = Inflate(Union(body, Shift(body, d)), contactOffset);
    // Everything that may lie in the way is read exactly first, then gathered.
    auto gather = [&](int h) {
      if (!Overlaps(Aggregate(h), swept)) return;
      for (int s : groups_[h].members) {
        const ColliderRecord& r = colliders_[s];
        if (r.collider->isTrigger) continue;
        Box m = WorldBox(r);
        if (Overlaps(m, swept)) candidates_.push_back({r.id, m});
      }
    };
    candidates_.clear();
    for (int h = 0; h < static_cast<int>(groups_.size()); ++h) {
      Group& H = groups_[h];
      if (h == g || !GroupTakesPart(H) || GroupIsDynamic(H)) continue;
      if (H.refreshed != step_ && Overlaps(Inflate(Aggregate(h), Margin(H)), swept)) RefreshGroup(h);
      gather(h);
    }
    if (!regroup_.empty()) {  // colliders that left their group: gather again from the new groups
      ProcessRegroups();
      g = GroupOf(b);
      candidates_.clear();
      for (int h = 0; h < static_cast<int>(groups_.size()); ++h)
        if (h != g && GroupTakesPart(groups_[h]) && !GroupIsDynamic(groups_[h])) gather(h);
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& x, const Candidate& y) { return x.id < y.id; });

    // Sweep: y first (falls and landings), then x (lane changes), then z.
    moved = {};
    for (int axis : {1, 0, 2}) {
      float want = Get(d, axis);
      if (want == 0) continue;
      float allowed = want;
      for (const Candidate& c : candidates_) {
        if (!OverlapsAcross(body, c.box, axis)) continue;
        if (want > 0) {
          float gap = Get(c.box.lo, axis) - Get(body.hi, axis);
          if (gap >= -kTouchSlack) allowed = std::min(allowed, std::max(gap, 0.0f));
        } else {
          float gap = Get(body.lo, axis) - Get(c.box.hi, axis);
          if (gap >= -kTouchSlack) allowed = std::max(allowed, -std::max(gap, 0.0f));
        }
      }
      if (allowed != want) Ref(v, axis) = 0;
      Vector3 step;
      Ref(step, axis) = allowed;
      body = Shift(body, step);
      Ref(moved, axis) += allowed;
    }
    // Push-out from whatever still overlaps (colliders that moved into the body).
    for (int pass = 0; pass < 2; ++pass) {
      bool pushed = false;
      for (const Candidate& c : candidates_) {
        int best = -1;
        float bestDepth = kInfinity, bestSign = 0;
        bool overlapping = true;
        for (int axis : {1, 0, 2}) {
          float up = Get(c.box.hi, axis) - Get(body.lo, axis);    // push towards +axis
          float down = Get(body.hi, axis) - Get(c.box.lo, axis);  // push towards -axis
          float depth = std::min(up, down);
          if (depth <= kTouchSlack) {
            overlapping = false;
            break;
          }
          if (depth < bestDepth) {
            bestDepth = depth;
            best = axis;
            bestSign = up <= down ? 1.0f : -1.0f;  // an even overlap pushes up (or right, or ahead)
          }
        }
        if (!overlapping || (b.constraints & (1u << best))) continue;
        Vector3 push;
        Ref(push, best) = bestSign * bestDepth;
        body = Shift(body, push);
        moved += push;
        if (Get(v, best) * bestSign < 0) Ref(v, best) = 0;
        pushed = true;
      }
      if (!pushed) break;
    }
  }
  b.velocity = v;
  b.lastStepMove_ = moved;
  if (!(moved == Vector3{})) {
    Node& n = b.GetNode();
    n.SetPosition(n.Position() + moved);
    if (g >= 0) ReadRoot(g);
  }
}

void PhysicsWorld::RefreshNearDynamic() {
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    if (!GroupIsDynamic(groups_[g]) || !groups_[g].readable) continue;
    Box region = Inflate(Aggregate(g), contactOffset);
    for (int h = 0; h < static_cast<int>(groups_.size()); ++h) {
      Group& H = groups_[h];
      if (h == g || !GroupTakesPart(H) || H.refreshed == step_) continue;
      if (Overlaps(Inflate(Aggregate(h), Margin(H)), region)) RefreshGroup(h);
    }
  }
}

void PhysicsWorld::BuildOrder() {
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
  for (size_t i = 0; i < order_.size(); ++i) orderBoxes_[i] = Inflate(Aggregate(order_[i]), contactOffset);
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

void PhysicsWorld::FindPairs() {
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

void PhysicsWorld::TestGroups(int a, int b) {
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

void PhysicsWorld::ComputeHits(int a, int b, bool triggersOnly, std::vector<std::pair<int, int>>& hits) {
  Box region = Intersect(Inflate(Aggregate(a), contactOffset), Inflate(Aggregate(b), contactOffset));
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
    Box ai = Inflate(scratchBoxA_[i], contactOffset);
    bool triggerA = colliders_[scratchA_[i]].trigger;
    for (size_t j = 0; j < scratchB_.size(); ++j) {
      // Without a dynamic body only pairs with a trigger can ever be reported.
      if (triggersOnly && !triggerA && !colliders_[scratchB_[j]].trigger) continue;
      if (Overlaps(ai, scratchBoxB_[j])) hits.emplace_back(scratchA_[i], scratchB_[j]);
    }
  }
}

void PhysicsWorld::Classify(int sa, int sb, bool anyDynamic) {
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

PhysicsWorld::PairRecord* PhysicsWorld::FindPair(const PairRecord& key) {
  auto it = std::lower_bound(table_.begin(), table_.end(), key);
  return it != table_.end() && it->SameKey(key) ? &*it : nullptr;
}

void PhysicsWorld::DeliverStep() {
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

Collider* PhysicsWorld::Live(int slot, std::uint64_t id) const {
  if (slot < 0 || slot >= static_cast<int>(colliders_.size())) return nullptr;
  const ColliderRecord& r = colliders_[slot];
  return r.collider && r.id == id ? r.collider : nullptr;
}

void PhysicsWorld::Send(const PairRecord& p, bool enter) {
  SendSide(p, enter, p.slotA, p.idA, p.slotB, p.idB);
  SendSide(p, enter, p.slotB, p.idB, p.slotA, p.idA);
}

void PhysicsWorld::SendSide(const PairRecord& p, bool enter, int slot, std::uint64_t id, int otherSlot,
                            std::uint64_t otherId) {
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

// ---------------------------------------------------------------------------------------------
// Queries

template <class GroupTest, class BoxTest>
std::vector<int> PhysicsWorld::Query(unsigned layerMask, bool queryTriggers, GroupTest groupTest,
                                     BoxTest boxTest) {
  std::vector<int> out;
  for (int attempt = 0; attempt < 3; ++attempt) {
    ProcessRegroups();
    ReadRoots();
    ProcessRegroups();
    out.clear();
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
      Group& G = groups_[g];
      if (!GroupTakesPart(G)) continue;
      if (!groupTest(Inflate(Aggregate(g), Margin(G)))) continue;
      if (G.refreshed != step_) RefreshGroup(g);
      float margin = Margin(G);
      for (int s : G.members) {
        ColliderRecord& r = colliders_[s];
        if (r.regroupQueued) continue;  // found again after it moved to its new group
        const Collider& c = *r.collider;
        if (c.isTrigger && !queryTriggers) continue;
        int layer = c.NodePtr()->layer;
        if (layer < 0 || layer > kLastLayer || !(layerMask & (1u << layer))) continue;
        if (!boxTest(Inflate(WorldBox(r), margin))) continue;
        bool changed = false;
        if (!Measure(r, G.root, changed)) {
          QueueRegroup(s);
          continue;
        }
        if (changed) {
          ++G.version;
          G.localDirty = true;
        }
        if (boxTest(WorldBox(r))) out.push_back(s);
      }
    }
    if (regroup_.empty()) break;
  }
  ProcessRegroups();
  std::sort(out.begin(), out.end(), [&](int x, int y) { return colliders_[x].id < colliders_[y].id; });
  return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                unsigned layerMask, bool queryTriggers) {
  float length = direction.Length();
  if (!(length > 1e-12f) || !(maxDistance >= 0)) return std::nullopt;
  Vector3 d = direction / length;
  Ray ray(origin, d);
  auto reaches = [&](const Box& b) {
    float t0, t1;
    int axis;
    return RayBox(ray, b, t0, t1, axis) && t1 >= 0 && t0 <= maxDistance;
  };
  std::vector<int> slots = Query(layerMask, queryTriggers, reaches, reaches);
  std::optional<RaycastHit> best;
  for (int s : slots) {  // in id order, so the earlier collider keeps a tie
    Box b = WorldBox(colliders_[s]);
    if (StrictlyInside(b, origin)) continue;
    float t0, t1;
    int axis;
    if (!RayBox(ray, b, t0, t1, axis) || t0 < 0 || t0 > maxDistance) continue;
    if (best && !(t0 < best->distance)) continue;
    RaycastHit hit;
    hit.collider = colliders_[s].collider;
    hit.rigidbody = hit.collider->AttachedRigidbody();
    hit.distance = t0;
    hit.point = origin + d * t0;
    if (axis >= 0) Ref(hit.normal, axis) = Get(d, axis) > 0 ? -1.0f : 1.0f;
    best = hit;
  }
  return best;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, unsigned layerMask,
                                                   bool queryTriggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  float r2 = radius * radius;
  auto within = [&](const Box& b) { return SqrDistance(b, center) <= r2; };
  for (int s : Query(layerMask, queryTriggers, within, within)) out.push_back(colliders_[s].collider);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, unsigned layerMask,
                                                bool queryTriggers) {
  std::vector<Collider*> out;
  Box query{center - Abs(halfExtents), center + Abs(halfExtents)};
  auto meets = [&](const Box& b) { return Overlaps(b, query); };
  for (int s : Query(layerMask, queryTriggers, meets, meets)) out.push_back(colliders_[s].collider);
  return out;
}

void PhysicsWorld::SyncTransforms() {
  for (int round = 0; round < 8; ++round) {  // splits may take a few rounds to settle
    ProcessRegroups();
    ReadRoots();
    ProcessRegroups();
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g)
      if (groups_[g].uid) RefreshGroup(g);
    if (regroup_.empty()) break;
  }
  ProcessRegroups();
}

}  // namespace dashra
