#pragma once
// The BUY button of a single-use row: buys one for the price the row shows, or says why not ("Not
// enough coin" first, then "Maximum number" at the stock's cap) in red for one second. The chest
// box is opened at once on the mystery-box screen, which comes back to the shop.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"

namespace dashra {

class BuyItemController;

class ButtonBuyItem : public ComponentOf<ButtonBuyItem> {
 public:
  static constexpr float timeShowError = 1.0f;  // seconds
  BuyItemController* row = nullptr;
  // Shows the mystery-box screen with one closed box, to be paid `price` coins as it is opened,
  // instead of the shop. Unset does nothing.
  std::function<void(int price)> openChestBox;

  void ButtonClick();
  void ReturnValueTotal();

 private:
  void ShowRefusal(const std::string& key);
};

}  // namespace dashra
