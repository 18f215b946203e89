/*
 * Cycles a renderer's tint through the signal colours, each change scheduling the next after a
 * random delay. Two flags hold the place in the cycle.
 */
#include "world/ChangeLightFence.hpp"

#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"

namespace dashra {

void ChangeLightFence::Start() {
  renderer = GetNode().GetComponent<MeshRenderer>();
  lightRedNow = true;
  lightYellowNow = false;
  Paint(lightRed);
  ScheduleChange();
}

void ChangeLightFence::ChangeLight() {
  if (lightRedNow) {
    Paint(lightGreen);
    lightRedNow = false;
    // Without this reset yellow would appear in the first cycle only, as the flag stays set
    // through red.
    lightYellowNow = false;
  } else if (lightYellow && !lightYellowNow) {
    Paint(*lightYellow);
    lightYellowNow = true;
  } else {
    Paint(lightRed);
    lightRedNow = true;
  }
  ScheduleChange();
}

void ChangeLightFence::Paint(Color color) {
  // Without a renderer the cycle runs on unseen.
  if (!renderer) return;
  renderer->tint = color;
  renderer->emissive = true;
}

void ChangeLightFence::ScheduleChange() {
  Invoke("ChangeLight", Random::Range(timeChange.x, timeChange.y), [this] { ChangeLight(); });
}

}  // namespace dashra
