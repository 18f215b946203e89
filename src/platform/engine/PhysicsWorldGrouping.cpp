// Groups of colliders under a moving ancestor: membership, placements read through the ancestor,
// the groups' boxes, and the splitting of groups too wide to skip.

#include <algorithm>
#include <climits>

#include "platform/engine/Collider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/PhysicsWorldInternal.hpp"
#include "platform/engine/Rigidbody.hpp"

namespace dashra {

namespace {
using physics::Abs;
using physics::Box;
using physics::Inflate;
using physics::IsIdentity;
using physics::kInfinity;
using physics::Max;
using physics::Min;
using physics::Overlaps;
using physics::Rotate;
using physics::Union;

// A longer chain counts as not reaching the group's ancestor.
constexpr int kMaxDepth = 256;  // guards a parent chain walk
}  // namespace

// Returns the highest ancestor that has not been split. With the chain collider, obstacle, segment
// and the segment in splitRoots_, the answer is the obstacle; with both split it is the collider's
// own node, which is returned without being looked up.
const Node* PhysicsWorldInternal::StaticRoot(const Node* node) {
  chain_.clear();
  for (const Node* n = node; n; n = n->Parent()) {
    if (!n->Parent() && n != node) break;  // the scene's root holds everything: never a group
    chain_.push_back(n);
  }
  for (size_t i = chain_.size(); i-- > 1;)
    if (!splitRoots_.count(chain_[i])) return chain_[i];
  return chain_[0];
}

void PhysicsWorldInternal::AddToGroup(int s) {
  Collider& c = *colliders_[s].collider;
  Rigidbody* body = c.AttachedRigidbody();
  const Node* root = body ? body->NodePtr() : StaticRoot(c.NodePtr());
  // Static colliders have a null body in the key, so they share a group by ancestor alone and stay
  // apart from a body's group on the same node.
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
    // A reused index gets a new uid, which tells this group from the earlier one there; 0 marks a
    // free entry.
    groups_[g].uid = nextGroupUid_++;
    groups_[g].key = key;
    groups_[g].root = root;
    groups_[g].body = body;
    groupByKey_[key] = g;
  }
  // References are taken only after emplace_back, which may move the whole vector.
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
  // Must follow the push_back, because ReadRoot leaves a group without members unreadable.
  ReadRoot(g);
}

void PhysicsWorldInternal::RemoveFromGroup(int s) {
  ColliderRecord& r = colliders_[s];
  int g = r.group;
  if (g < 0) return;
  Group& G = groups_[g];
  int idx = r.indexInGroup;
  int last = G.members.back();
  // The last member fills the gap: removing 4 from {4, 7, 9} gives {9, 7}, and 9's index becomes
  // 0. If the removed one is itself last, these writes change nothing, and its own index is
  // cleared afterwards.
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

void PhysicsWorldInternal::FreeGroup(int g) {
  Group& G = groups_[g];
  auto it = groupByKey_.find(G.key);
  // After BodyGone a newer group may hold the same key, so the entry is erased only if it still
  // points to this group.
  if (it != groupByKey_.end() && it->second == g) groupByKey_.erase(it);
  G = Group{};
  freeGroups_.push_back(g);
}

// Moves are put off because callers queue while walking a group's members, which an immediate move
// would reorder. The flag keeps a collider from being queued twice.
void PhysicsWorldInternal::QueueRegroup(int s) {
  ColliderRecord& r = colliders_[s];
  if (r.regroupQueued) return;
  r.regroupQueued = true;
  regroup_.push_back(s);
}

void PhysicsWorldInternal::ProcessRegroups() {
  for (size_t i = 0; i < regroup_.size(); ++i) {  // moving a collider may queue others
    int s = regroup_[i];
    ColliderRecord& r = colliders_[s];
    // A slot freed after queuing has had its record reset, flag included, so the old entry is
    // skipped.
    if (!r.regroupQueued) continue;
    r.regroupQueued = false;
    if (!r.collider || r.group < 0) continue;
    RemoveFromGroup(s);
    AddToGroup(s);
  }
  regroup_.clear();
}

bool PhysicsWorldInternal::Measure(ColliderRecord& r, const Node* root, bool& changed) {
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
      // Goes one level up: a point at x 3 under an unrotated parent at x 10 with scale 2 becomes
      // 16.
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

void PhysicsWorldInternal::ReadRoot(int g) {
  Group& G = groups_[g];
  G.readable = false;
  if (G.orphan || G.members.empty()) return;
  // The ancestor is found by walking up from a member, and its pointer is only compared until a
  // parent chain reaches it, so a node that is gone is not read.
  bool reached = false;
  size_t count = G.members.size();
  for (size_t k = 0; k < count && !reached; ++k) {
    // Starts at the member that last reached the ancestor, so one walk is usually enough. With rep
    // 2 of 4 members the order is 2, 3, 0, 1.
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
  // No member is below the ancestor any more: all are queued to move, and the group stays
  // unreadable.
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
  // An exact comparison, so a group that has not moved keeps its world box.
  if (!(pos == G.pos && scale == G.scale && rot == G.rot)) {
    G.pos = pos;
    G.scale = scale;
    G.rot = rot;
    G.rotated = !IsIdentity(rot);
    G.worldDirty = true;
  }
  G.readable = true;
}

void PhysicsWorldInternal::ReadRoots() {
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g)
    if (groups_[g].uid) ReadRoot(g);
}

void PhysicsWorldInternal::RefreshGroup(int g) {
  Group& G = groups_[g];
  if (!G.readable) return;
  bool any = false;
  int best = INT_MAX;
  for (size_t i = 0; i < G.members.size(); ++i) {
    int s = G.members[i];
    ColliderRecord& r = colliders_[s];
    // A queued member is measured when AddToGroup places it.
    if (r.regroupQueued) continue;
    bool changed = false;
    if (!Measure(r, G.root, changed)) {
      QueueRegroup(s);
      continue;
    }
    any = any || changed;
    // The shallowest member becomes rep, giving ReadRoot the shortest walk.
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
  // The longest side decides: with a groupSpan of 64, extents of 40, 5 and 90 lead to a split.
  if (std::max({extent.x, extent.y, extent.z}) <= settings_.groupSpan) return;
  bool deeper = false;
  for (int s : G.members)
    if (colliders_[s].collider->NodePtr() != G.root) deeper = true;
  // With all colliders on the ancestor itself there is no lower node to split to, so the group
  // stays wide.
  if (!deeper) return;
  // Marked before the members move, so StaticRoot now picks a lower node for them. Colliders on
  // the ancestor itself stay, as their own node is still the answer.
  splitRoots_.insert(G.root);
  for (int s : G.members)
    if (colliders_[s].collider->NodePtr() != G.root) QueueRegroup(s);
}

const Box& PhysicsWorldInternal::Aggregate(int g) {
  Group& G = groups_[g];
  if (G.localDirty) {
    // Infinite bounds let the first member set the box; an empty group gets a zero box instead.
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
      // A negative scale swaps the ends: 1 to 3 scaled by -1 gives -1 and -3, which Min and Max
      // put back in order.
      G.world = {Min(a, b), Max(a, b)};
    } else {
      // Under rotation, scaling and shifting the local box is not enough, so the members' world
      // boxes are joined. The first one replaces the starting point, which would otherwise widen
      // the result.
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

// Gives -1 for a body that has no collider in a group.
int PhysicsWorldInternal::GroupOf(const Rigidbody& b) const {
  auto it = groupByKey_.find({b.NodePtr(), &b});
  return it == groupByKey_.end() ? -1 : it->second;
}

void PhysicsWorldInternal::RefreshNearDynamic() {
  for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
    if (!GroupIsDynamic(groups_[g]) || !groups_[g].readable) continue;
    Box region = Inflate(Aggregate(g), settings_.contactOffset);
    for (int h = 0; h < static_cast<int>(groups_.size()); ++h) {
      Group& H = groups_[h];
      if (h == g || !GroupTakesPart(H) || H.refreshed == step_) continue;
      // The margin allows for members that moved since the group was last read. RefreshGroup only
      // queues moves, so groups_ does not grow and H stays valid.
      if (Overlaps(Inflate(Aggregate(h), Margin(H)), region)) RefreshGroup(h);
    }
  }
}

void PhysicsWorldInternal::SyncTransforms() {
  for (int round = 0; round < 8; ++round) {  // splits may take a few rounds to settle
    ProcessRegroups();
    ReadRoots();
    // Members that ReadRoots found outside their ancestor move before the groups are measured.
    ProcessRegroups();
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g)
      if (groups_[g].uid) RefreshGroup(g);
    if (regroup_.empty()) break;
  }
  // Carries out moves still queued if the last round ended with some.
  ProcessRegroups();
}

}  // namespace dashra
