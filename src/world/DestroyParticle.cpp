#include "world/DestroyParticle.hpp"

#include "platform/engine/Node.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

void DestroyParticle::Start() {
  if (!listSound.empty()) sound = listSound[Random::Range(0, static_cast<int>(listSound.size()))];
  // The coin sound takes part in the rising pitch of quickly collected coins.
  Modules::PlayAudioClipFree(sound, sound && sound->name == "EatCoin");
  if (timeMore < 0) return;
  float life = timeMore;
  if (const auto* effect = GetNode().GetComponent<ParticleSystem>()) life += effect->duration;
  Destroy(&GetNode(), life);
}

}  // namespace dashra
