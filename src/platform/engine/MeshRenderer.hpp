#pragma once
// Draws a procedural model (a recipe of content/models, by name) at its node. Switching the
// component off hides the drawing only; the node keeps running.

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  std::string model;
  Color tint = Color::White();  // multiplies the model's vertex colours
  bool emissive = false;        // drawn without lighting (lit fronts, glowing pickups)
};

}  // namespace dashra
