#pragma once
// A pointer-sensitive area that forwards down, held and up to callbacks (the main screen's touch
// area). It receives the presses that no widget above it takes.

#include <functional>

#include "platform/engine/Component.hpp"
#include "platform/engine/PointerHandler.hpp"

namespace dashra {

class PointerArea : public ComponentOf<PointerArea>, public PointerHandler {
 public:
  PointerArea() = default;
  // A copy starts without the original's callbacks.
  PointerArea(const PointerArea& other) : ComponentOf(other), PointerHandler() {}
  std::function<void()> onDown, onHeld, onUp;
  void OnPointerDown(const PointerEvent&) override {
    if (onDown) onDown();
  }
  void OnPointerHeld(const PointerEvent&) override {
    if (onHeld) onHeld();
  }
  void OnPointerUp(const PointerEvent&) override {
    if (onUp) onUp();
  }
};

}  // namespace dashra
