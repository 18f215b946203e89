#pragma once
// The selected character shown on a screen, as a model of its own: the character itself in its
// idle menu pose or running, or one of its three display models (dazed right after a run,
// cheering after a won race, slumped after a lost one). Display-only: no physics, no collider, no
// shadow. The one way the screens (results, new best, race result) make the character they show.

#include "platform/engine/Math.hpp"

namespace dashra {

class Node;

enum class TypeDisplay { idleMenu, run, idelStun, idelWin, idelLose };

class CharacterDisplay {
 public:
  CharacterDisplay() = delete;

  // Creates the model of the selected character (the first of the catalogue for an unknown code)
  // under parent at its origin, scaled and turned (degrees, local to parent); none without a
  // catalogue or that model. A character without a dazed model of its own stands dazed in its
  // "oh no" pose; running, it carries none of its menu props.
  static Node* Create(TypeDisplay kind, Node* parent, float scale, Vector3 angle);
};

}  // namespace dashra
