#pragma once
// A horizontal slider. Its value follows the pointer across the node's rectangle; the child named
// "Fill" (an Image) and "Handle" are for drawing and are positioned by the renderer from Fraction().

#include <functional>

#include "platform/engine/Component.hpp"
#include "platform/engine/PointerHandler.hpp"

namespace dashra {

class Slider : public ComponentOf<Slider>, public PointerHandler {
 public:
  Slider() = default;
  // A copy starts without the original's listener.
  Slider(const Slider& other)
      : ComponentOf(other), PointerHandler(), minValue(other.minValue), maxValue(other.maxValue),
        wholeNumbers(other.wholeNumbers), interactable(other.interactable), value_(other.value_) {}
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  std::function<void(float)> onValueChanged;

  float Value() const { return value_; }
  // Clamps (and rounds for whole numbers); notifies only on change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float Fraction() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

  bool IsInteractable() const override { return interactable; }
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e); }
  void OnPointerDrag(const PointerEvent& e) override { SetFromPointer(e); }

 private:
  void SetFromPointer(const PointerEvent& e);
  float Clean(float value) const;
  float value_ = 0;
};

}  // namespace dashra
