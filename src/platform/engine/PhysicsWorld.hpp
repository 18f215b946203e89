#pragma once
// Rigid-body world of axis-aligned boxes (filled in by the physics module).

#include "platform/engine/Math.hpp"

namespace dashra {

class PhysicsWorld {
 public:
  Vector3 gravity{0, -9.81f, 0};
  // One fixed step: integrate, resolve, report contacts and triggers.
  void Step(float deltaSeconds);
};

}  // namespace dashra
