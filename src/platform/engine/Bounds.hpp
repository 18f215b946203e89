#pragma once
// An axis-aligned box in world units: its centre and half-size (extents).

#include "platform/engine/Math.hpp"

namespace dashra {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size along each axis, never negative

  Bounds() = default;
  // From a centre and a full size.
  Bounds(Vector3 boxCenter, Vector3 size);
  static Bounds FromMinMax(Vector3 min, Vector3 max);

  Vector3 Size() const { return extents * 2.0f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }

  // Points on the surface are inside.
  bool Contains(Vector3 point) const;
  // Boxes that only touch intersect.
  bool Intersects(const Bounds& other) const;
  Vector3 ClosestPoint(Vector3 point) const;
  // Squared distance from the point to the box; 0 inside.
  float SqrDistance(Vector3 point) const;
};

}  // namespace dashra
