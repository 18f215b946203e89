#pragma once
// The scene's gravity that the hero's tuning is made for, kept with that tuning in the hero's
// prefab: sets the physics world's gravity when the hero wakes.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class HeroGravity : public ComponentOf<HeroGravity> {
 public:
  Vector3 gravity{0, -9.81f, 0};  // units per second squared

  void Awake() override;
};

}  // namespace dashra
