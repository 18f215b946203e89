#pragma once
// A one-line text entry. A click focuses it; typed text and backspace edit `text`; Enter or a click
// elsewhere ends the edit and runs onEndEdit. The child "Text" (a Text) shows the value; the child
// "Placeholder", if any, is shown only while the value is empty.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/PointerHandler.hpp"

namespace dashra {

class InputField : public ComponentOf<InputField>, public PointerHandler {
 public:
  InputField() = default;
  // A copy starts unfocused and without the original's listener.
  InputField(const InputField& other)
      : ComponentOf(other), PointerHandler(), text(other.text), characterLimit(other.characterLimit),
        interactable(other.interactable) {}
  std::string text;
  int characterLimit = 0;  // 0: no limit; counted in UTF-8 code points
  bool interactable = true;
  std::function<void(const std::string&)> onEndEdit;

  bool IsFocused() const { return focused_; }
  void SetText(std::string value);

  bool IsInteractable() const override { return interactable; }
  bool TakesFocus() const override { return true; }
  void OnPointerClick(const PointerEvent&) override { focused_ = true; }
  void OnText(const std::string& typed) override;
  void OnFocusLost() override;
  // Backspace removes the last code point.
  void Backspace();

 private:
  void Refresh();
  bool focused_ = false;
};

}  // namespace dashra
