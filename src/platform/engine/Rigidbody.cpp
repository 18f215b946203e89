/*
 * Turns pushes into pending acceleration or immediate velocity, and links the body to the scene's
 * physics world from OnEnable until OnDestroy or the destructor reports it gone.
 */
#include "platform/engine/Rigidbody.hpp"

#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/PhysicsWorldInternal.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

// Pending acceleration and the last step's move start at zero, so a clone does not inherit unspent
// pushes.
Rigidbody::Rigidbody(const Rigidbody& o)
    : ComponentOf<Rigidbody>(o),
      isKinematic(o.isKinematic),
      useGravity(o.useGravity),
      simulated(o.simulated),
      interpolate(o.interpolate),
      mass(o.mass),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity),
      constraints(o.constraints),
      sleeping_(o.sleeping_) {}

Rigidbody::~Rigidbody() {
  if (world_) world_->BodyGone(*this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (isKinematic) return;
  // A mass of zero or less counts as 1; with mass 2, a force of 10 adds 5.
  float inverseMass = mass > 0 ? 1.0f / mass : 1.0f;
  switch (mode) {
    case ForceMode::force:
      pendingAcceleration_ += force * inverseMass;
      break;
    case ForceMode::acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::impulse:
      velocity += force * inverseMass;
      break;
    case ForceMode::velocityChange:
      velocity += force;
      break;
  }
  sleeping_ = false;
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  velocity = {};
  angularVelocity = {};
  pendingAcceleration_ = {};
}

void Rigidbody::OnEnable() {
  GetScene().Physics().internal_->BodyEnabled(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->BodyGone(*this);
}

}  // namespace dashra
