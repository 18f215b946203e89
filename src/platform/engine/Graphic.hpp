#pragma once
// Base of the visible widgets (Image, RawImage, Text): a colour and whether it catches the pointer.
// The rectangle comes from the node's RectTransform.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/RectTransform.hpp"

namespace dashra {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* Rect() const;
  // Colour after the tint of a Button on the same node and the alpha of enclosing CanvasGroups.
  Color DrawColor() const;
};

}  // namespace dashra
