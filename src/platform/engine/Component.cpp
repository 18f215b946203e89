/*
 * Turns changes of the enabled flag into paired OnEnable and OnDisable calls, and forwards delayed
 * calls and routines to the scene's scheduler with this component as their owner.
 */
#include "platform/engine/Component.hpp"

#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

Scene& Component::GetScene() const {
  return node_->GetScene();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without a node or in an inactive tree only the flag changes, and no hook runs.
  if (!node_ || destroyed_ || !node_->ActiveInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    if (!awoken_) {  // cannot happen for an active node, kept for safety
      awoken_ = true;
      GetScene().Register(this);
      Awake();
    }
    // Marked before the hook runs, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enabledCalled_ = true;
    GetScene().startsDue_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

// Needs a node, since the scheduler is reached through it. The cancelling and querying calls below
// accept a component without one.
void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
  GetScene().GetScheduler().Invoke(this, name, delaySeconds, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float firstSeconds, float periodSeconds,
                                std::function<void()> fn) {
  GetScene().GetScheduler().InvokeRepeating(this, name, firstSeconds, periodSeconds, std::move(fn));
}

void Component::CancelInvoke() {
  if (node_) GetScene().GetScheduler().CancelInvoke(this);
}

void Component::CancelInvoke(const std::string& name) {
  if (node_) GetScene().GetScheduler().CancelInvoke(this, name);
}

bool Component::IsInvoking(const std::string& name) const {
  return node_ && GetScene().GetScheduler().IsInvoking(this, name);
}

bool Component::IsInvoking() const {
  return node_ && GetScene().GetScheduler().IsInvoking(this);
}

// The routine is dropped, not postponed, when the owner is inactive. The enabled flag is not
// checked, so a disabled component on an active node can start one.
void Component::StartRoutine(Routine routine) {
  // Like a deactivated owner, an inactive one cannot run routines.
  if (!node_ || destroyed_ || !node_->ActiveInHierarchy()) return;
  GetScene().GetScheduler().StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (node_) GetScene().GetScheduler().StopAllRoutines(this);
}

}  // namespace dashra
