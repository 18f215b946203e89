#include "world/RotateParticleSpeed.hpp"

#include <algorithm>

#include "platform/engine/Input.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/ParticleSystem.hpp"

namespace dashra {

float RotateParticleSpeed::AngleFor(int screenWidth, int screenHeight) const {
  // Whole screens of width per height: 0 on any portrait screen, not the exact ratio. A screen
  // without height (a minimised window) counts as portrait.
  const int q = screenHeight > 0 ? screenWidth / screenHeight : 0;
  const float angle = (-120 - numChange) + numChange * static_cast<float>(q) * 1.6666666f;
  return std::clamp(angle, -135.0f, -110.0f);
}

void RotateParticleSpeed::Awake() {
  if (auto* effect = GetNode().GetComponent<ParticleSystem>()) restDirection_ = effect->direction;
}

void RotateParticleSpeed::Update() {
  const Quaternion turn = Quaternion::Euler(0, AngleFor(Screen::width, Screen::height), 0);
  GetNode().SetRotation(turn);
  if (auto* effect = GetNode().GetComponent<ParticleSystem>()) effect->direction = turn * restDirection_;
}

}  // namespace dashra
