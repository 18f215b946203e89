#pragma once
// Spins a decoration about its own z axis, one step per fixed step.

#include "platform/engine/Component.hpp"

namespace dashra {

class RotateQuads : public ComponentOf<RotateQuads> {
 public:
  float speedRotate = 100;  // degrees per second

  void FixedUpdate() override;
};

}  // namespace dashra
