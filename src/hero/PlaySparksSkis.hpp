#pragma once
// On a board model: the sparks thrown on either side when the hero rides along a wall on it. Each
// side is a node whose particle effects (its own and its children's) play together.

#include "platform/engine/Component.hpp"

namespace dashra {

class Node;

class PlaySparksSkis : public ComponentOf<PlaySparksSkis> {
 public:
  Node* parLeft = nullptr;
  Node* parRight = nullptr;

  void PlayParticle(bool leftSide);
  void RemapReferences(const CloneMap& map) override {
    parLeft = map.Remap(parLeft);
    parRight = map.Remap(parRight);
  }
};

}  // namespace dashra
