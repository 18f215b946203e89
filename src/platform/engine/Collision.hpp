#pragma once
// What OnCollisionEnter / OnCollisionExit receive. Each side of a contact gets its own copy, in
// which `collider` is the other side.

#include "platform/engine/Math.hpp"

namespace dashra {

class Collider;
class Node;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if it has one
  Collider* thisCollider = nullptr;  // the receiving side's own collider (a body may have several)
  // One contact point, world units: the centre of the box where the two boxes overlap, or of the
  // face area where they touch (a point on the touched side of both). On exit: the last point seen.
  Vector3 point;
  int contactCount = 0;  // 1 on enter, 0 on exit

  Node* OtherNode() const;
};

}  // namespace dashra
