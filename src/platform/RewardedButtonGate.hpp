#pragma once
// Keeps a button that pays through a rewarded video visibly disabled (the button's disabled tint)
// while the game runs without adverts, so the player sees that the offer is not available instead
// of pressing it and getting nothing. It has the last word each frame, whatever else enables the
// button; with adverts on it leaves the button alone.

#include "platform/engine/Component.hpp"

namespace dashra {

class Button;

class RewardedButtonGate : public ComponentOf<RewardedButtonGate> {
 public:
  Button* button = nullptr;  // on the same node when not given

  void Awake() override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void RemapReferences(const CloneMap& map) override { button = map.Remap(button); }

 private:
  void Apply();
};

}  // namespace dashra
