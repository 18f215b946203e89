/*
 * Plays a controller's states over time, posing nodes from each state's clip and firing its timed
 * events. OnEnable registers with the scene and enters the default state. Advance then either
 * changes state through Enter or moves time_ on, samples the clip and fires the events just
 * passed. Enter sets justEntered_ so that events at the entry time are still due on the next
 * advance.
 */
#include "platform/engine/Animator.hpp"

#include <cmath>

#include "platform/engine/Node.hpp"

namespace dashra {

void Animator::OnEnable() {
  GetScene().RegisterAdvanced(this);
  triggers_.clear();
  if (controller) Enter(controller->defaultState);
}

void Animator::OnDisable() {
  GetScene().UnregisterAdvanced(this);
}
void Animator::OnDestroy() {
  GetScene().UnregisterAdvanced(this);
}

void Animator::Play(const std::string& stateName) {
  if (controller && controller->FindState(stateName)) Enter(stateName);
}

void Animator::Enter(const std::string& stateName) {
  state_ = stateName;
  time_ = 0;
  justEntered_ = true;
  if (const AnimatorStateDef* s = controller->FindState(stateName)) SampleClip(*s);
}

void Animator::SampleClip(const AnimatorStateDef& s) {
  if (!s.clip) return;
  Node& root = GetNode();
  s.clip->Apply(s.clip->WrappedTime(time_, s.loop ? WrapMode::loop : WrapMode::once),
                [&root](const std::string& name) { return name.empty() ? &root : root.Find(name); });
}

void Animator::FireEvents(const AnimatorStateDef& s, float from, float to) {
  for (const AnimatorEvent& e : s.events) {
    // The start of the span counts only right after entry: over spans 0..0.1 and 0.1..0.2 an event
    // at 0.1 fires in the first alone, while one at 0 needs justEntered_.
    bool due = justEntered_ ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
    if (!due) continue;
    if (e.name == "Hide") {
      GetNode().SetActive(false);
    } else {
      // Copied because a listener may add another, which could reallocate listeners_ during the
      // loop.
      auto listeners = listeners_;
      for (auto& fn : listeners) fn(e.name, s.name);
    }
    // Hiding the node or a listener may have disabled this animator; later events are then
    // dropped.
    if (!IsActiveAndEnabled()) return;
  }
}

void Animator::Advance(float deltaTime, float unscaledDeltaTime) {
  if (!controller) return;
  float dt = (updateRealTime ? unscaledDeltaTime : deltaTime) * speed;
  // A bounded number of state changes per frame: enough for chains of zero-length states.
  for (int guard = 0; guard < 8; ++guard) {
    const AnimatorStateDef* s = controller->FindState(state_);
    if (!s) return;
    // Trigger transitions first: they may leave a state before its time is up.
    const AnimatorTransition* take = nullptr;
    for (const AnimatorTransition& t : controller->transitions) {
      if ((t.from == state_ || t.from == "*") && !t.trigger.empty() && triggers_.count(t.trigger) &&
          t.to != state_) {
        take = &t;
        break;
      }
    }
    if (take) {
      triggers_.erase(take->trigger);
      Enter(take->to);
      continue;
    }
    float from = time_;
    float to = time_ + dt;
    const AnimatorTransition* exit = nullptr;
    for (const AnimatorTransition& t : controller->transitions)
      if (t.from == state_ && t.trigger.empty()) {
        exit = &t;
        break;
      }
    if (exit && s->length <= to) {
      // Finish this state (its events up to its end), then carry the rest into the next.
      FireEvents(*s, from, s->length);
      if (!IsActiveAndEnabled()) return;
      // With length 0.25, time_ 0.2 and dt 0.1, the next state gets the remaining 0.05.
      dt = std::max(0.0f, to - s->length);
      Enter(exit->to);
      continue;
    }
    // Without an exit, a non-looping state holds at its end; the max keeps time from running
    // backwards.
    if (!exit && !s->loop && s->length > 0) to = std::min(to, std::max(s->length, from));
    time_ = to;
    SampleClip(*s);
    FireEvents(*s, from, to);
    justEntered_ = false;
    return;
  }
}

}  // namespace dashra
