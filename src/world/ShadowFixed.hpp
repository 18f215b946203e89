#pragma once
// The ground shadow of a character: each frame a ray goes straight down from `pointRaycast` onto
// the `colliderAllow` layers, and a copy of the `fakeShadow` template is laid on what it finds, a
// little above it. The copy lives under the in-run container (or the results container while that
// shows) and is made on the first frame that finds ground.
//
// The copy is watched: if something else destroys it (its container, say), `shadowShow` goes back
// to none and the next frame with ground makes a new one. A copied character makes its own shadow.

#include "core/GameLayers.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/RaycastHit.hpp"

namespace dashra {

class Node;

class ShadowFixed : public ComponentOf<ShadowFixed> {
 public:
  static constexpr float kProbeDistance = 50;  // units below the probe point
  static constexpr float kLift = 0.1f;         // units between the ground and the shadow

  ShadowFixed() = default;
  ShadowFixed(const ShadowFixed& other);
  ~ShadowFixed() override;

  Node* fakeShadow = nullptr;                                              // template of the shadow blob
  Node* pointRaycast = nullptr;                                            // where the ground is probed from
  unsigned colliderAllow = (1u << kLayerTerrain) | (1u << kLayerBarrier);  // what counts as ground
  Node* shadowShow = nullptr;  // this character's copy, or none yet
  RaycastHit hit;              // the last ground found

  void RemoveShadow();
  void SetActiveShadow(bool value);

  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  class ShadowLink;
  void Unlink();
  ShadowLink* link_ = nullptr;  // on shadowShow; tells this component when the copy goes
};

}  // namespace dashra
