/*
 * Copies the hero's position plus offset each LateUpdate; without a hero the node stays put.
 */
#include "world/FollowHero.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

void FollowHero::LateUpdate() {
  if (Modules::mainCharacter) GetNode().SetPosition(Modules::mainCharacter->Position() + offset);
}

}  // namespace dashra
