#pragma once
// Root of a UI tree. Its space is the 480 x 800 reference canvas expanded to the screen's aspect:
// the scale is min(screen width / 480, screen height / 800), and the canvas covers the whole
// screen at that scale, so nothing is cut off and the longer side gets extra room.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Canvas : public ComponentOf<Canvas> {
 public:
  Vector2 referenceSize{480, 800};
  int sortingOrder = 0;  // higher canvases are drawn over and hit before lower ones

  // Screen pixels per reference pixel.
  float ScaleFactor() const;
  // Size of the canvas space in reference pixels.
  Vector2 Size() const;
  Vector2 ScreenToCanvas(Vector2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace dashra
