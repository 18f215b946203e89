#pragma once
// Base of the collision shapes. A collider takes part in physics while it is active and enabled
// and, when it belongs to a body (the nearest Rigidbody on its node or an ancestor), while that
// body is active, enabled and simulated. Without a body it is static, yet its node may be moved
// freely: the world reads placements every step (see PhysicsWorld).
//
// Boxes never turn: a collider's world box is its node's world position plus centre × world scale,
// sized size × world scale. Content may not rotate a collider's node or its ancestors.

#include <cstdint>

#include "platform/engine/Bounds.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class PhysicsWorldInternal;
class Rigidbody;

class Collider : public Component {
 public:
  Collider() = default;
  // Copies the configuration; the copy is not part of any world until it is enabled.
  Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}
  ~Collider() override;

  // A trigger is passed through and reports OnTriggerEnter/Exit instead of contacts.
  bool isTrigger = false;

  // The world box as the node stands now (not as of the last physics step).
  Bounds bounds() const;
  // The nearest Rigidbody on this node or an ancestor that is not destroyed; nullptr if none.
  Rigidbody* AttachedRigidbody() const;

  // The box in the node's own units, before the node's world scale.
  virtual Vector3 LocalCenter() const = 0;
  virtual Vector3 LocalSize() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorldInternal;
  PhysicsWorldInternal* world_ = nullptr;  // set while the world keeps a record of this collider
  std::uint64_t id_ = 0;           // registration order, given once; orders every report
  int slot_ = -1;
};

}  // namespace dashra
