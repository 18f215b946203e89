#pragma once
// On each collidable part of an obstacle: how a touch of the hero is judged.

#include "platform/engine/Component.hpp"
#include "world/BarrierTypes.hpp"

namespace dashra {

class Node;

class BarrierInformation : public ComponentOf<BarrierInformation> {
 public:
  bool supportSkis = false;  // on the hoverboard, a side touch rides along this part
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;  // crash kind of a frontal touch
  bool isWallLeft = false;   // frontal and landing touches count as left (wins over right)
  bool isWallRight = false;  // ... as right
  bool neverDestroy = false; // survives the revive clearing; the ground probe accepts it
  Node* parentBarrier = nullptr;  // the whole obstacle; its own node when not authored

  void Start() override {
    if (!parentBarrier) parentBarrier = NodePtr();
  }
  void RemapReferences(const CloneMap& map) override { parentBarrier = map.Remap(parentBarrier); }
};

}  // namespace dashra
