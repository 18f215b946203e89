// Rays, spheres and boxes against the world, with placements as they stand at the call.

#include <algorithm>
#include <cmath>

#include "platform/engine/Collider.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/PhysicsWorldInternal.hpp"
#include "platform/engine/Rigidbody.hpp"

namespace dashra {

namespace {
using physics::Abs;
using physics::Box;
using physics::Get;
using physics::Inflate;
using physics::kInfinity;
using physics::Overlaps;
using physics::Ref;

// Clamping p to the box gives its nearest point, so the result is 0 for a point inside or on a
// face. With x from 0 to 2 and p.x = 5, x adds (2 - 5)² = 9.
float SqrDistance(const Box& b, Vector3 p) {
  Vector3 c{std::clamp(p.x, b.lo.x, b.hi.x), std::clamp(p.y, b.lo.y, b.hi.y),
            std::clamp(p.z, b.lo.z, b.hi.z)};
  return (c - p).SqrLength();
}
// A point on a face does not count as inside, which lets Raycast hit a box whose face the ray
// starts on.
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
      // The 0 only avoids dividing by a near-zero component; RayBox checks flat before it reads
      // inv.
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
      // Along a flat axis the ray never enters or leaves the slab, so the origin alone decides;
      // lying exactly on a face passes.
      if (oa < lo || oa > hi) return false;
      continue;
    }
    float inv = Get(ray.inv, a);
    float n = (lo - oa) * inv, f = (hi - oa) * inv;
    // A negative direction meets the hi face first: from 0 along -z, a box from -6 to -4 gives n =
    // 6 and f = 4, swapped to enter at 4.
    if (n > f) std::swap(n, f);
    // Strictly greater, so a ray entering exactly at an edge keeps the first of the tied axes in
    // x, y, z order.
    if (n > t0) {
      t0 = n;
      entryAxis = a;
    }
    t1 = std::min(t1, f);
    if (t0 > t1) return false;
  }
  return true;
}
}  // namespace

// Both tests see grown boxes before exact ones, so a test that accepts a box must also accept any
// larger box around it; otherwise hits are lost early. The result holds slots, sorted by collider
// id.
template <class GroupTest, class BoxTest>
std::vector<int> PhysicsWorldInternal::Query(unsigned layerMask, bool queryTriggers, GroupTest groupTest,
                                             BoxTest boxTest) {
  std::vector<int> out;
  // A collider that has left its group is queued and skipped, so the whole search starts over once
  // it has been regrouped, at most three times.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ProcessRegroups();
    ReadRoots();
    ProcessRegroups();
    out.clear();
    for (int g = 0; g < static_cast<int>(groups_.size()); ++g) {
      Group& G = groups_[g];
      if (!GroupTakesPart(G)) continue;
      // A group never refreshed has an infinite margin, so stale boxes cannot rule it out.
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
        // Placement is measured again only for colliders that pass the coarse test, and the exact
        // test below then uses the fresh values.
        if (!Measure(r, G.root, changed)) {
          QueueRegroup(s);
          continue;
        }
        if (changed) {
          // The new version makes TestGroups drop the overlaps it cached for this group.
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

std::optional<RaycastHit> PhysicsWorldInternal::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                        unsigned layerMask, bool queryTriggers) {
  float length = direction.Length();
  // Written as negated comparisons so that NaN is rejected too.
  if (!(length > 1e-12f) || !(maxDistance >= 0)) return std::nullopt;
  Vector3 d = direction / length;
  Ray ray(origin, d);
  auto reaches = [&](const Box& b) {
    float t0, t1;
    int axis;
    // t0 may be negative here, because a grown box can contain the origin while the real one lies
    // ahead.
    return RayBox(ray, b, t0, t1, axis) && t1 >= 0 && t0 <= maxDistance;
  };
  std::vector<int> slots = Query(layerMask, queryTriggers, reaches, reaches);
  std::optional<RaycastHit> best;
  for (int s : slots) {  // in id order, so the earlier collider keeps a tie
    Box b = WorldBox(colliders_[s]);
    if (StrictlyInside(b, origin)) continue;
    float t0, t1;
    int axis;
    // A negative t0 means the box was entered behind the origin. Starting on a face and heading
    // inwards gives t0 = 0, a hit at distance 0.
    if (!RayBox(ray, b, t0, t1, axis) || t0 < 0 || t0 > maxDistance) continue;
    if (best && !(t0 < best->distance)) continue;
    RaycastHit hit;
    hit.collider = colliders_[s].collider;
    hit.rigidbody = hit.collider->AttachedRigidbody();
    hit.distance = t0;
    hit.point = origin + d * t0;
    // The normal faces against the ray on the entry axis: travelling towards +z gives -1 in z.
    if (axis >= 0) Ref(hit.normal, axis) = Get(d, axis) > 0 ? -1.0f : 1.0f;
    best = hit;
  }
  return best;
}

std::vector<Collider*> PhysicsWorldInternal::OverlapSphere(Vector3 center, float radius, unsigned layerMask,
                                                           bool queryTriggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  float r2 = radius * radius;
  // Compared as squares to avoid a root; a radius of 0 still finds boxes that contain or touch the
  // centre.
  auto within = [&](const Box& b) { return SqrDistance(b, center) <= r2; };
  for (int s : Query(layerMask, queryTriggers, within, within)) out.push_back(colliders_[s].collider);
  return out;
}

std::vector<Collider*> PhysicsWorldInternal::OverlapBox(Vector3 center, Vector3 halfExtents,
                                                        unsigned layerMask, bool queryTriggers) {
  std::vector<Collider*> out;
  // Abs keeps lo below hi when a half extent is negative, as Overlaps needs.
  Box query{center - Abs(halfExtents), center + Abs(halfExtents)};
  auto meets = [&](const Box& b) { return Overlaps(b, query); };
  for (int s : Query(layerMask, queryTriggers, meets, meets)) out.push_back(colliders_[s].collider);
  return out;
}

}  // namespace dashra
