#include "world/RotateSkyBox.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

void RotateSkyBox::Update() {
  // Effects level 2 (low) keeps the sky at its last angle.
  if (Modules::reducedEffect > 1) return;
  RenderSettings& sky = myMatSky ? *myMatSky : GetScene().renderSettings;
  // The same angle as time × speed, kept within one turn so float precision lasts a long session.
  sky.skyRotation = static_cast<float>(std::fmod(Time::time * static_cast<double>(speed), 360.0));
}

}  // namespace dashra
