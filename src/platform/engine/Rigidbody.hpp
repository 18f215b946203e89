#pragma once
// A body: dynamic (moved by gravity, velocity and pushes, held out of solid colliders) or kinematic
// (driven by its node's placement only). Colliders on its node and on its descendants belong to it
// and move with it; they never pair with each other.

#include <cstdint>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class PhysicsWorldInternal;

enum class ForceMode {
  force,           // mass × units/s², applied over the next step
  acceleration,    // units/s², applied over the next step
  impulse,         // mass × units/s, at once
  velocityChange,  // units/s, at once
};

// Bits of Rigidbody::constraints: a frozen axis is neither integrated nor pushed along; when the
// least overlap with a solid lies along a frozen axis the body stays where it is (the contact is
// still reported).
enum RigidbodyConstraint : unsigned {
  freezeNone = 0,
  freezePositionX = 1u << 0,
  freezePositionY = 1u << 1,
  freezePositionZ = 1u << 2,
};

class Rigidbody : public ComponentOf<Rigidbody> {
 public:
  Rigidbody() = default;
  // Copies the configuration and motion; the copy belongs to no world until it is enabled.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  bool isKinematic = false;
  bool useGravity = true;
  // Off: the body and its colliders take no part at all (no motion, contacts, triggers or query
  // hits); contacts it had end at the next step.
  bool simulated = true;
  // Read by the renderer only: the body is drawn between its last two steps instead of jumping
  // once per step (steps run at 50 a second, frames at 60).
  bool interpolate = false;
  float mass = 1;                     // only scales force and impulse pushes
  Vector3 velocity;                   // units per second; assigning it does not wake the body
  Vector3 angularVelocity;            // kept for callers that clear it; boxes never turn
  unsigned constraints = freezeNone;  // RigidbodyConstraint bits

  // Pushes a dynamic body and wakes it. Kinematic bodies ignore pushes.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::force);
  // A sleeping body keeps its place and velocity 0 until woken (WakeUp or a push); its contacts
  // and triggers are still followed, so nothing begins or ends just because it sleeps.
  void Sleep();
  void WakeUp() { sleeping_ = false; }
  bool IsSleeping() const { return sleeping_; }
  // What the renderer adds to the node's place: back along the last step's own motion (its
  // integration and push-outs, not moves made by scripts), by the share of a step not yet run.
  // `stepFraction` is Time::fixedStepFraction. Zero without `interpolate`.
  Vector3 DrawOffset(float stepFraction) const {
    return interpolate ? lastStepMove_ * (stepFraction - 1.0f) : Vector3{};
  }
  // Active, enabled and simulated.
  bool TakesPart() const { return simulated && IsActiveAndEnabled(); }

  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorldInternal;
  PhysicsWorldInternal* world_ = nullptr;
  std::uint64_t id_ = 0;
  bool sleeping_ = false;
  Vector3 pendingAcceleration_;  // from force and acceleration pushes, used by the next step
  Vector3 lastStepMove_;         // how far the last step moved the body (units)
};

}  // namespace dashra
