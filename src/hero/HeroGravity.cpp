/*
 * Sets gravity for the hero's whole scene, once, on waking.
 */
#include "hero/HeroGravity.hpp"

#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

void HeroGravity::Awake() {
  GetScene().Physics().gravity = gravity;
}

}  // namespace dashra
