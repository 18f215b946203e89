/*
 * Moves the four curve values in the render settings by small steps during play, each with its own
 * rate and running flag. Outside play they hold still.
 */
#include "world/CurvedController.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

namespace {
// One wandering value: draws a rate when idle, otherwise steps and stops at a bound.
void Wander(float& value, float maxValue, float minValue, Vector2 rateRange, bool& running, float& rate) {
  if (!running) {
    // This step draws the rate without moving the value. The rate then stays fixed until a bound
    // is passed, even if the game speed changes.
    rate = Random::Range(rateRange.x, rateRange.y) * Modules::speedGame;
    running = true;
    return;
  }
  value += rate;
  // With bound 1, value 0.99 and rate 0.02, the value is set to 1 and the next step draws a new
  // rate.
  if (value > maxValue) {
    value = maxValue;
    running = false;
  } else if (value < minValue) {
    value = minValue;
    running = false;
  }
}
}  // namespace

void CurvedController::ApplySetting() {
  const bool on = Modules::curvedWorld != 0;
  SetEnabled(on);
  GetScene().renderSettings.curvedEnabled = on;
}

void CurvedController::Start() {
  ApplySetting();
}

void CurvedController::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play) return;
  RenderSettings& r = GetScene().renderSettings;
  Wander(r.curvedHorizontalBend, maxXBend, minXBend, speedXBend, mesRunXBend, valueXBend);
  Wander(r.curvedVerticalBend, maxYBend, minYBend, speedYBend, mesRunYBend, valueYBend);
  Wander(r.curvedHorizontalBias, maxXBias, minXBias, speedXBias, mesRunXBias, valueXBias);
  Wander(r.curvedVerticalBias, maxYBias, minYBias, speedYBias, mesRunYBias, valueYBias);
}

}  // namespace dashra
