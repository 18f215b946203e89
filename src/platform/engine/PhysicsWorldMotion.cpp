// The step: dynamic bodies move along y, x and z in turn, each stopped at the first solid face in its
// way, and are pushed out of whatever still overlaps them; then the step's pairs are reported.

#include <algorithm>

#include "platform/engine/Collider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/PhysicsWorldInternal.hpp"
#include "platform/engine/Rigidbody.hpp"

namespace dashra {

namespace {
using physics::Box;
using physics::Get;
using physics::Inflate;
using physics::kInfinity;
using physics::Overlaps;
using physics::Ref;
using physics::Shift;
using physics::Union;

// Overlaps thinner than this (units) are touching, not penetrating: a body resting on a floor
// neither sinks in nor gets pushed up by rounding.
constexpr float kTouchSlack = 1e-4f;
// Bodies with at most this many colliders have them re-read every step; larger ones (a track
// segment carrying a kinematic body) are read like static groups.
constexpr size_t kSmallBodyColliders = 16;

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

void PhysicsWorldInternal::Step(float deltaSeconds) {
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

void PhysicsWorldInternal::MoveBody(Rigidbody& b, float dt) {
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
  if (b.useGravity) v += settings_.gravity * dt;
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
    Box swept = Inflate(Union(body, Shift(body, d)), settings_.contactOffset);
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

}  // namespace dashra
