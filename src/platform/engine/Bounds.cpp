/*
 * Stores a box as centre and half-size, then answers containment, overlap and distance queries
 * from the corners that Min and Max derive.
 */
#include "platform/engine/Bounds.hpp"

#include <cmath>

namespace dashra {

// Dropping the sign of the size keeps Min at or below Max: size (-2, 4, 6) gives extents (1, 2,
// 3).
Bounds::Bounds(Vector3 boxCenter, Vector3 size)
    : center(boxCenter),
      extents(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f) {}

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
  return Bounds((min + max) * 0.5f, max - min);
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
  return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

// A point already inside comes back unchanged, which is what makes SqrDistance 0 there.
Vector3 Bounds::ClosestPoint(Vector3 p) const {
  Vector3 lo = Min(), hi = Max();
  return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 p) const {
  return (ClosestPoint(p) - p).SqrLength();
}

}  // namespace dashra
