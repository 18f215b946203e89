/*
 * Derives the world box from the node on each call and reports enabling, disabling and destruction
 * to the physics world, which keeps its own record.
 */
#include "platform/engine/Collider.hpp"

#include <cmath>

#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/PhysicsWorldInternal.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

// The derived part is already gone here, so LocalCenter and LocalSize can no longer be called on
// this object.
Collider::~Collider() {
  if (world_) world_->ColliderFreed(*this);
}

Bounds Collider::bounds() const {
  const Node& n = GetNode();
  Vector3 scale = n.LossyScale();
  return Bounds(n.Position() + Vector3::Scale(LocalCenter(), scale), Vector3::Scale(LocalSize(), scale));
}

Rigidbody* Collider::AttachedRigidbody() const {
  return NodePtr() ? GetNode().GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
  GetScene().Physics().internal_->ColliderEnabled(*this);
}

// The flag is false while the whole scene is being torn down.
void Collider::OnDisable() {
  if (world_) world_->ColliderDisabled(*this, !GetScene().IsTearingDown());
}

}  // namespace dashra
