#pragma once
// Added to a coin while a magnet pulls it in: the coin leaves the track, flies a fixed distance
// per fixed step towards its target and counts once it arrives.

#include "platform/engine/Component.hpp"

namespace dashra {

class Node;
class MagnetController;

class MoveToMagnet : public ComponentOf<MoveToMagnet> {
 public:
  Node* myMagnet = nullptr;  // what the coin flies to; cleared when the magnet goes away
  float speedMove = 0.1f;    // units per fixed step
  float radiusEnd = 0.1f;    // arrival distance
  Node* oldParent = nullptr;
  MagnetController* owner = nullptr;  // told when the pull ends

  // Takes the coin off the track and switches its collider off.
  void BeginPull();
  void FixedUpdate() override;
  // Puts the coin back under its segment, hidden, and removes the pull.
  void EndPull();
  void OnDestroy() override;
};

}  // namespace dashra
