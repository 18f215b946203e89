#pragma once
// A small state machine player for boxes, pages and the camera. Advanced in frame step 5 with
// scaled time, or real time when updateRealTime is set (the resume countdown runs while the game
// is paused). Enabling the animator restarts it in the default state with no trigger set.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/AnimatorController.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

class Node;

class Animator : public ComponentOf<Animator>, public FrameAdvanced {
 public:
  Animator() = default;
  // A copy plays the same machine but starts without listeners: they belong to the original's
  // owners, who would otherwise hear the copy's events.
  Animator(const Animator& other)
      : ComponentOf(other), FrameAdvanced(), controller(other.controller), updateRealTime(other.updateRealTime),
        speed(other.speed) {}
  AnimatorControllerPtr controller;
  bool updateRealTime = false;
  float speed = 1;

  void SetTrigger(const std::string& trigger) { triggers_.insert(trigger); }
  void ResetTrigger(const std::string& trigger) { triggers_.erase(trigger); }
  bool IsTriggerSet(const std::string& trigger) const { return triggers_.count(trigger) > 0; }
  const std::string& CurrentStateName() const { return state_; }
  bool IsInState(const std::string& stateName) const { return state_ == stateName; }
  float StateTime() const { return time_; }
  // Jumps to a state at once (time 0, its events at time 0 fire on the next advance).
  void Play(const std::string& stateName);
  // Listener for events other than "Hide": called with the event name and the state's name.
  void AddEventListener(std::function<void(const std::string& event, const std::string& state)> fn) {
    listeners_.push_back(std::move(fn));
  }

  void Advance(float deltaTime, float unscaledDeltaTime) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Enter(const std::string& stateName);
  void FireEvents(const AnimatorStateDef& state, float from, float to);
  void SampleClip(const AnimatorStateDef& state);
  std::string state_;
  float time_ = 0;
  bool justEntered_ = true;  // events at time 0 still due
  std::set<std::string> triggers_;
  std::vector<std::function<void(const std::string&, const std::string&)>> listeners_;
};

}  // namespace dashra
