#pragma once
// A turntable for board models on the character page: spins about the model's own z axis while
// started; stopping puts the model back at its rest orientation.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class RotateZModels : public ComponentOf<RotateZModels> {
 public:
  float speedRotate = 100;   // degrees per second
  bool startStatus = false;  // spinning
  Vector3 originAngle;       // rest orientation in the world, Euler degrees

  void StartRotate() { startStatus = true; }
  void StopRotate();
  void FixedUpdate() override;
};

}  // namespace dashra
