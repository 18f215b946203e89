#pragma once
// A clickable widget. Its target graphic is the Graphic on the same node (when targetGraphicIsSelf),
// tinted by state: normal, pressed, disabled.

#include <functional>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/PointerHandler.hpp"

namespace dashra {

class Button : public ComponentOf<Button>, public PointerHandler {
 public:
  Button() = default;
  // A copy keeps the look and starts without listeners (they were wired to the original's owners).
  Button(const Button& other)
      : ComponentOf(other), PointerHandler(), interactable(other.interactable),
        targetGraphicIsSelf(other.targetGraphicIsSelf), normalColor(other.normalColor),
        pressedColor(other.pressedColor), disabledColor(other.disabledColor) {}
  bool interactable = true;
  bool targetGraphicIsSelf = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  std::vector<std::function<void()>> onClick;  // run in order on each click

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick.clear(); }
  // Runs the listeners as a click would (also used by scripted input and tests).
  void Click();
  Color CurrentTint() const;
  bool IsPressed() const { return pressed_; }

  bool IsInteractable() const override;
  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent&) override { Click(); }
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace dashra
