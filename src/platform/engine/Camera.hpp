#pragma once
// The viewpoint the renderer draws from: the active camera with the highest depth.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Camera : public ComponentOf<Camera> {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 400;
  int depth = 0;
  Color backgroundColor{0.5f, 0.7f, 0.95f, 1};
  bool drawSky = true;
};

}  // namespace dashra
