/*
 * Polls the escape key in Update and clicks the linked button, if set.
 */
#include "screens/BackKeyButton.hpp"

#include "platform/engine/Button.hpp"
#include "platform/engine/Input.hpp"

namespace dashra {

void BackKeyButton::Update() {
  if (button && Input::GetKeyDown(KeyCode::escape)) button->Click();
}

}  // namespace dashra
