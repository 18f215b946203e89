/*
 * Adds a small local turn per fixed step while started; stopping sets world angles, so the rest
 * pose does not depend on how the parent is turned.
 */
#include "world/RotateZModels.hpp"

#include "platform/engine/Node.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

void RotateZModels::FixedUpdate() {
  if (!startStatus) return;
  Node& node = GetNode();
  node.localRotation =
      node.localRotation * Quaternion::AngleAxis(speedRotate * Time::fixedDeltaTime, {0, 0, 1});
}

void RotateZModels::StopRotate() {
  startStatus = false;
  GetNode().SetEulerAngles(originAngle);
}

}  // namespace dashra
