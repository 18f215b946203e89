#pragma once
// On an obstacle's root: restarts it on each reuse of its segment, drives it along the running
// axis, warns with horn and lights, and hides it once it is far behind the hero.

#include <memory>

#include "platform/engine/AudioClip.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class Node;

class BarrierController : public ComponentOf<BarrierController> {
 public:
  float lengthBarrier = 0;      // along the running axis; the near end is at position - length / 2
  int percentShow = 100;        // chance (%) of showing on a reuse
  float speedMove = 0;          // units per fixed step at game speed 1; negative comes towards the hero
  Node* objectOther = nullptr;  // substitute shown when the obstacle does not show itself
  float farMoreHide = 0;        // extra distance behind the hero before hiding
  Node* listLights = nullptr;   // warning lights
  std::shared_ptr<const AudioClip> audioHorn;
  int percentPlay = 100;       // chance (%) that the warning plays
  float distancePlay = 70.0f;  // position at or below which the warning is decided
  bool statusPlay = false;     // the warning was decided for this appearance
  bool startNow = false;       // live: moves and warns

  // Stops the obstacle (the revive clearing hides it afterwards).
  void ResetBarrier() { startNow = false; }

  // Decides afresh, on each reuse of the segment, whether the obstacle shows itself, shows its
  // substitute instead, or stays hidden.
  void CallStart();
  // Driving, hiding once passed, and the warning, in state play.
  void FixedUpdate() override;
  // Where the near end lies along the running axis (world z).
  float NearEnd() const;

  void RemapReferences(const CloneMap& map) override {
    objectOther = map.Remap(objectOther);
    listLights = map.Remap(listLights);
  }
};

}  // namespace dashra
