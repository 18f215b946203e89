/*
 * Turns a press or drag into a value: the pointer's place across the rectangle becomes a fraction,
 * then a value between minValue and maxValue, which is cleaned, stored and announced on change.
 */
#include "platform/engine/Slider.hpp"

#include <algorithm>

#include "platform/engine/Node.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Rounding.hpp"

namespace dashra {

float Slider::Clean(float value) const {
  value = std::clamp(value, minValue, maxValue);
  if (wholeNumbers) value = static_cast<float>(RoundHalfEven(value));
  return value;
}

void Slider::SetValue(float value) {
  value = Clean(value);
  // Compares after cleaning, so dragging within one whole number notifies nobody.
  if (value == value_) return;
  value_ = value;
  if (onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clean(value);
}

void Slider::SetFromPointer(const PointerEvent& e) {
  const RectTransform* rt = GetNode().GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->CanvasRect();
  if (r.width <= 0) return;
  // With x 100 and width 200, a pointer at 150 gives 0.25.
  float t = std::clamp((e.canvasPosition.x - r.x) / r.width, 0.0f, 1.0f);
  SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace dashra
