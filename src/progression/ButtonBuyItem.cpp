/*
 * A tap takes the shown price through PressShopButton, then checks the coins, whether the row
 * sells anything, and the stock's cap. Counted goods are paid for and saved here, while the chest
 * box only has its price passed on to openChestBox. Refusals and counted purchases share the row's
 * note, so both cancel the pending ReturnValueTotal timer before going on.
 */
#include "progression/ButtonBuyItem.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Text.hpp"
#include "progression/BuyItemController.hpp"
#include "progression/SaveLoadData.hpp"
#include "progression/ShopPress.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

void ButtonBuyItem::ButtonClick() {
  if (!row || !row->textCost) return;
  const int price = PressShopButton(row->textNote, *row->textCost);
  if (Modules::totalCoin < price) {
    ShowRefusal("shopNotEnough");
    return;
  }
  const BuyItemController::Stock stock = row->ItemStock();
  if (!stock.count && row->codeItem != BuyItemController::codeChestBox) return;  // sells nothing
  // With a cap of 10, say, a stock of 9 is raised to 10 and the next tap is refused.
  if (stock.count && *stock.count >= stock.cap) {
    ShowRefusal("shopMaxNumber");
    return;
  }
  // The price and what it bought are written together; the chest box is paid for when its screen
  // opens it and pays its prize.
  if (stock.count) {
    Modules::totalCoin -= price;
    ++*stock.count;
    SaveLoadData::OneCommit together;
    Modules::SaveCoin();
    stock.save();
  }
  if (row->textCoin) row->textCoin->text = std::to_string(Modules::totalCoin);
  if (stock.count) {
    CancelInvoke("ReturnValueTotal");
    row->LoadDataNow();
  } else if (row->codeItem == BuyItemController::codeChestBox) {
    Modules::nextPageOpenBox = "ShopItems";
    if (openChestBox) openChestBox(price);
  }
}

void ButtonBuyItem::ShowRefusal(const std::string& key) {
  if (Text* note = row->textNote) {
    note->text = AllLanguages::Get(key, Modules::indexLanguage);
    note->color = row->colorNotCoin;
  }
  // A second refusal within the second restarts the wait; the first timer would otherwise clear
  // the newer message early.
  CancelInvoke("ReturnValueTotal");
  Invoke("ReturnValueTotal", timeShowError, [this] { ReturnValueTotal(); });
}

void ButtonBuyItem::ReturnValueTotal() {
  row->LoadDataNow();
}

}  // namespace dashra
