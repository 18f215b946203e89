#pragma once
// Turns the sky about the vertical axis with the game clock, unless effects are set to low.

#include "platform/engine/Component.hpp"

namespace dashra {

struct RenderSettings;

class RotateSkyBox : public ComponentOf<RotateSkyBox> {
 public:
  RenderSettings* myMatSky = nullptr;  // the sky's settings; nullptr: those of this scene
  float speed = 1;                     // degrees per second

  void Update() override;
};

}  // namespace dashra
