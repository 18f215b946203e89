#pragma once
// The definition of an Animator's state machine (shared by every animator that uses it):
// named states with a length and an optional clip, transitions taken on a trigger or when the
// state's time is up, and named events at times within a state. A transition whose `from` is "*"
// leaves any state.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AnimationClip.hpp"

namespace dashra {

struct AnimatorTransition {
  std::string from;     // state name or "*"
  std::string trigger;  // empty: taken when the state's length has elapsed
  std::string to;
};

struct AnimatorEvent {
  float time;        // seconds into the state
  std::string name;  // "Hide" hides the animator's node; any other name goes to the listeners
};

struct AnimatorStateDef {
  std::string name;
  float length = 0;   // seconds; 0 with no exit transition: stays forever
  bool loop = false;  // the clip loops (the state still ends after `length` if it has an exit)
  ClipPtr clip;       // sampled over the state's time (may be empty)
  std::vector<AnimatorEvent> events;
};

struct AnimatorController {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> transitions;  // tried in order
  const AnimatorStateDef* FindState(const std::string& stateName) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace dashra
