#pragma once
// The selected character shown on a screen, as a model of its own: the character itself in its
// idle menu pose, or one of its three display models (dazed right after a run, cheering after a
// won race, slumped after a lost one). Display-only: no physics, no collider, no shadow.
//
// As a component on a screen's show point it replaces the shown character each time the screen
// is shown: the dazed model right after a run (the hub's showScorePlay), else the menu pose.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

enum class TypeDisplay { idleMenu, idelStun, idelWin, idelLose };

class CharacterDisplay : public ComponentOf<CharacterDisplay> {
 public:
  float scaleShow = 1;
  Vector3 angleShow{0, 180, 0};  // facing the screen's camera
  Node* modelShow = nullptr;     // the character shown, or none

  void OnEnable() override;

  // Creates the model of the selected character (the first of the catalogue for an unknown code)
  // under parent at its origin, scaled and turned; none without a catalogue or that model.
  static Node* Create(TypeDisplay kind, Node* parent, float scale, Vector3 angle);
};

}  // namespace dashra
