#pragma once
// Turns a particle effect about the vertical axis by the shape of the screen: portrait screens get
// -135 degrees, landscape ones -110 (with the default `numChange`).
//
// Particles leave in ParticleSystem::direction whatever the node's rotation, so the direction the
// effect had at creation is turned together with the node.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class RotateParticleSpeed : public ComponentOf<RotateParticleSpeed> {
 public:
  float numChange = 15;  // degrees

  // The yaw for a screen of the given size, degrees in -135..-110.
  float AngleFor(int screenWidth, int screenHeight) const;

  void Awake() override;
  void Update() override;

 private:
  Vector3 restDirection_{0, 1, 0};  // the effect's direction before any turn
};

}  // namespace dashra
