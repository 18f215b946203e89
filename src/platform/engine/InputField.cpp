/*
 * Edits a UTF-8 string by whole code points and mirrors each change into the child nodes that show
 * it. Typing, deleting and ending an edit do nothing without focus; SetText works either way.
 */
#include "platform/engine/InputField.hpp"

#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

namespace {
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

void InputField::SetText(std::string value) {
  text = std::move(value);
  Refresh();
}

void InputField::OnText(const std::string& typed) {
  if (!focused_) return;
  for (size_t i = 0; i < typed.size();) {
    size_t len = 1;
    unsigned char c = typed[i];
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    // Checked before each code point, so with limit 3 and text "ab", typing "cd" adds only "c".
    if (characterLimit > 0 && static_cast<int>(CodePoints(text)) >= characterLimit) break;
    text += typed.substr(i, len);
    i += len;
  }
  Refresh();
}

void InputField::Backspace() {
  if (!focused_ || text.empty()) return;
  // Steps back over continuation bytes to the lead byte: "é" (C3 A9) loses both bytes.
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
  Refresh();
}

void InputField::OnFocusLost() {
  if (!focused_) return;
  // Cleared before the callback, so a nested call returns early.
  focused_ = false;
  if (onEndEdit) onEndEdit(text);
}

void InputField::Refresh() {
  if (Node* label = GetNode().FindChild("Text"))
    if (Text* t = label->GetComponent<Text>()) t->text = text;
  // The placeholder says what to type only while nothing is typed: it would show through the text.
  if (Node* placeholder = GetNode().FindChild("Placeholder")) placeholder->SetActive(text.empty());
}

}  // namespace dashra
