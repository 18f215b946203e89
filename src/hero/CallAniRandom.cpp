/*
 * Keeps one random timer going: each shot sets the trigger if the prop and main screen are active,
 * then draws the next wait.
 */
#include "hero/CallAniRandom.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"

namespace dashra {

void CallAniRandom::Awake() {
  if (!myAnimator) myAnimator = GetNode().GetComponent<Animator>();
  Schedule();
}

void CallAniRandom::Schedule() {
  Invoke("CallAniRandom", Random::Range(timeRandom.x, timeRandom.y), [this] { Fire(); });
}

void CallAniRandom::Fire() {
  Node& n = GetNode();
  bool shown = n.ActiveSelf() && (!n.Parent() || n.Parent()->ActiveInHierarchy());
  bool screenShown = Modules::containMainGame && Modules::containMainGame->ActiveInHierarchy();
  if (shown && screenShown && myAnimator) myAnimator->SetTrigger(nameTrigger);
  // Armed again even when the trigger was skipped, so a hidden prop resumes once shown.
  Schedule();
}

}  // namespace dashra
