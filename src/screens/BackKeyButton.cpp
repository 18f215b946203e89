/*
 * Polls the escape key each Update and clicks the button only when MessageBox::Back returns false.
 */
#include "screens/BackKeyButton.hpp"

#include "core/MessageBox.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Input.hpp"

namespace dashra {

void BackKeyButton::Update() {
  if (!Input::GetKeyDown(KeyCode::escape) || MessageBox::Back(boxes)) return;
  if (button) button->Click();
}

}  // namespace dashra
