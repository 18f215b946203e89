#pragma once
// A sprite (by name; the renderer generates sprites from recipes) with an optional fill.

#include <algorithm>
#include <string>

#include "platform/engine/Graphic.hpp"

namespace dashra {

enum class FillMethod { none, horizontal, vertical, radial360 };

class Image : public ComponentOf<Image, Graphic> {
 public:
  std::string sprite;  // empty: a plain rectangle of the colour
  FillMethod fillMethod = FillMethod::none;
  float fillAmount = 1;  // 0..1 of the fill shown
  bool fillClockwise = true;
  int fillOrigin = 0;  // radial: 0 top, 1 right, 2 bottom, 3 left; horizontal: 0 left, 1 right
  bool preserveAspect = false;
  bool clipChildren = false;  // children are drawn and hit only inside this rectangle (masks)
  void SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }
};

}  // namespace dashra
