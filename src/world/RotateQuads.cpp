/*
 * Multiplies each small turn onto the right of the local rotation, which keeps the spin about the
 * object's own axis even when it is tilted.
 */
#include "world/RotateQuads.hpp"

#include "platform/engine/Node.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

void RotateQuads::FixedUpdate() {
  Node& node = GetNode();
  node.localRotation =
      node.localRotation * Quaternion::AngleAxis(speedRotate * Time::fixedDeltaTime, {0, 0, 1});
}

}  // namespace dashra
