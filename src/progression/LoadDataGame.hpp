#pragma once
// The start-up object of the loading scene: counts the launch, starts the reward timers on the
// very first launch and loads the whole profile into the hub, once, when it is created.

#include "platform/engine/Component.hpp"

namespace dashra {

class Node;

class LoadDataGame : public ComponentOf<LoadDataGame> {
 public:
  Node* listResources = nullptr;  // the catalogue of character and board models

  void Awake() override;
  void RemapReferences(const CloneMap& map) override { listResources = map.Remap(listResources); }
};

}  // namespace dashra
