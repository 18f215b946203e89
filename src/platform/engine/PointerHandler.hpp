#pragma once
// Interface of UI components that react to the pointer. The UiSystem sends the events of one press
// to the handler it went down on: down, drag (each move), held (each frame while down), up, and
// click when it comes up over the same handler.

#include <string>

#include "platform/engine/Math.hpp"

namespace dashra {

struct PointerEvent {
  Vector2 screenPosition;  // pixels, origin bottom-left
  Vector2 canvasPosition;  // reference pixels of the handler's canvas
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool IsInteractable() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerHeld(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // Keyboard focus (input fields).
  virtual void OnText(const std::string&) {}
  virtual void OnFocusLost() {}
  virtual bool TakesFocus() const { return false; }
};

}  // namespace dashra
