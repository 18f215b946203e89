#pragma once
// An axis-aligned box. With the default size (1, 1, 1) an object's scale is its size.

#include "platform/engine/Collider.hpp"

namespace dashra {

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
 public:
  Vector3 center;                 // node units, scaled by the node's world scale
  Vector3 size = Vector3::One();  // node units, scaled by the node's world scale

  Vector3 LocalCenter() const override { return center; }
  Vector3 LocalSize() const override { return size; }
};

}  // namespace dashra
