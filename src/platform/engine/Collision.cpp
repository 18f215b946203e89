/*
 * Finds the other side's node, or null without a collider.
 */
#include "platform/engine/Collision.hpp"

#include "platform/engine/Collider.hpp"

namespace dashra {

Node* Collision::OtherNode() const {
  return collider ? collider->NodePtr() : nullptr;
}

}  // namespace dashra
