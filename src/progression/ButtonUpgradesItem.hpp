#pragma once
// The BUY button of an upgrade row: buys the next level for the price the row shows, or says why
// not ("Not enough coin" first, then "Maximum level") in red in place of the bar for one second.

#include <string>

#include "platform/engine/Component.hpp"

namespace dashra {

class UpgradesController;

class ButtonUpgradesItem : public ComponentOf<ButtonUpgradesItem> {
 public:
  static constexpr float timeShowError = 1.0f;  // seconds
  UpgradesController* row = nullptr;

  void ButtonClick();
  void ShowError(const std::string& errorKey);
  void ReturnValueTotal();
};

}  // namespace dashra
