/*
 * Start triggers the opening and schedules removal of the whole node; with startOpen off neither
 * happens, and CallClose only plays the animation without removing anything.
 */
#include "world/RunEffectPanel.hpp"

#include "platform/engine/Animator.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

void RunEffectPanel::Start() {
  if (!startOpen) return;
  if (auto* animator = GetNode().GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  Destroy(&GetNode(), timeRun);
}

void RunEffectPanel::CallClose() {
  if (auto* animator = GetNode().GetComponent<Animator>()) animator->SetTrigger("TriClose");
}

}  // namespace dashra
