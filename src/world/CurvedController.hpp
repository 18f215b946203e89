#pragma once
// Lets the four curved-world values (horizontal and vertical bend and bias) wander between their
// bounds during play, each at its own random rate scaled by the game speed. The renderer reads
// them from the scene's render settings. The player's curved-world setting turns it all off.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class CurvedController : public ComponentOf<CurvedController> {
 public:
  float maxXBend = 0, minXBend = 0;  // bounds of the horizontal bend (scene values)
  float maxYBend = 0, minYBend = 0;
  float maxXBias = 0, minXBias = 0;
  float maxYBias = 0, minYBias = 0;
  Vector2 speedXBend{-0.01f, 0.01f}, speedYBend{-0.01f, 0.01f};  // rate ranges per fixed step
  Vector2 speedXBias{-0.01f, 0.01f}, speedYBias{-0.01f, 0.01f};
  bool mesRunXBend = false, mesRunYBend = false, mesRunXBias = false, mesRunYBias = false;
  float valueXBend = 0, valueYBend = 0, valueXBias = 0, valueYBias = 0;  // current rates

  // Follows the curved-world setting at once: off stops the wandering and draws the world flat;
  // on resumes both from where the values stood.
  void ApplySetting();

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace dashra
