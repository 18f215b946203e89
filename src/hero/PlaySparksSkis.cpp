/*
 * Plays the particle effects on one side's node and below it together; an unset side does nothing.
 */
#include "hero/PlaySparksSkis.hpp"

#include "platform/engine/Node.hpp"
#include "platform/engine/ParticleSystem.hpp"

namespace dashra {

void PlaySparksSkis::PlayParticle(bool leftSide) {
  Node* side = leftSide ? parLeft : parRight;
  if (!side) return;
  for (ParticleSystem* sparks : side->GetComponentsInChildren<ParticleSystem>(true)) sparks->Play();
}

}  // namespace dashra
