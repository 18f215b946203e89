#pragma once
// The nearest box a ray met (PhysicsWorld::Raycast).

#include "platform/engine/Math.hpp"

namespace dashra {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
  Vector3 point;                   // where the ray entered the box
  Vector3 normal;                  // outward normal of the face it entered
  float distance = 0;              // from the ray's origin, in world units
};

}  // namespace dashra
