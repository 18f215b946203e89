#pragma once
// Scene-wide drawing settings that game code sets and the renderer reads.

#include "platform/engine/Math.hpp"

namespace dashra {

enum class FogMode { linear, exponential, exponentialSquared };

struct RenderSettings {
  bool fog = true;
  FogMode fogMode = FogMode::linear;
  float fogDensity = 0.01f;
  float fogStartDistance = 60.0f;
  float fogEndDistance = 160.0f;
  Color fogColor{0.75f, 0.85f, 0.95f, 1};
  Color ambientLight{0.55f, 0.55f, 0.6f, 1};
  // The directional light (the sun).
  Vector3 lightDirection{-0.3f, -1.0f, 0.45f};
  Color lightColor{1, 0.97f, 0.9f, 1};
  float lightIntensity = 1.0f;
  // Sky material rotation around the vertical axis, degrees.
  float skyRotation = 0;
  Color skyTopColor{0.35f, 0.6f, 0.95f, 1};
  Color skyHorizonColor{0.8f, 0.9f, 1.0f, 1};
  // Curved world: vertices bend sideways and downwards with the square of their distance ahead;
  // the bias shifts where the bend begins (units ahead of the camera).
  float curvedHorizontalBend = 0;
  float curvedVerticalBend = 0;
  float curvedHorizontalBias = 0;
  float curvedVerticalBias = 0;
  bool curvedEnabled = true;
};

}  // namespace dashra
