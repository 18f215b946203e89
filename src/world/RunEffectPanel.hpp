#pragma once
// A transition panel that opens itself ("TriOpen" on its Animator) when it starts and is removed
// `timeRun` seconds later; CallClose plays its closing animation ("TriClose").

#include "platform/engine/Component.hpp"

namespace dashra {

class RunEffectPanel : public ComponentOf<RunEffectPanel> {
 public:
  bool startOpen = true;
  float timeRun = 1.1f;  // seconds from the start to removal

  void CallClose();
  // At Start rather than Awake, so that the Animator has become active and keeps the trigger.
  void Start() override;
};

}  // namespace dashra
