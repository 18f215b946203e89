#pragma once
// The chosen character as the result pages show it: a display-only copy (no physics, collider or
// shadow) of the catalogue entry whose code is the hub's codeHeroUse (the first entry when none
// matches), placed at a point of the page and playing one of its menu clips.

#include "platform/engine/Math.hpp"

namespace dashra {

class HeroController;
class Node;

class ResultCharacter {
 public:
  enum class Pose { idleMenu, stunned, run };

  ResultCharacter() = delete;
  // A new copy under parent at the point's position, turned to eulerAngles (degrees) and scaled;
  // null without a catalogue. The stunned pose uses the character's stunned display model when
  // it has one.
  static Node* Create(Node* parent, const Node& point, Vector3 eulerAngles, float scale, Pose pose);
  static HeroController* Template();
};

}  // namespace dashra
