/*
 * A tap compares the hub's coins with the price, then the row's level with its maximum, and either
 * raises the level and pays or shows an error. ShowError swaps the progress bar for the note, and
 * ReturnValueTotal, run by its timer, swaps them back.
 */
#include "progression/ButtonUpgradesItem.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "progression/SaveLoadData.hpp"
#include "progression/ShopPress.hpp"
#include "progression/UpgradesController.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

void ButtonUpgradesItem::ButtonClick() {
  if (!row || !row->textCost) return;
  const int price = PressShopButton(row->textNote, *row->textCost);
  // A null level is treated like a full one: it fails the level test below and ends in
  // "shopMaxLevel".
  int* level = row->Level();
  if (Modules::totalCoin < price) {
    ShowError("shopNotEnough");
  } else if (level && *level < Modules::maxLevelItem) {
    ++*level;
    Modules::totalCoin -= price;
    {
      SaveLoadData::OneCommit together;
      Modules::SaveCoin();
      row->SaveLevel();
    }
    if (row->textCoin) row->textCoin->text = std::to_string(Modules::totalCoin);
    row->LoadDataNow();
  } else {
    ShowError("shopMaxLevel");
  }
}

void ButtonUpgradesItem::ShowError(const std::string& errorKey) {
  if (row->progressBox) row->progressBox->SetActive(false);
  if (Text* note = row->textNote) {
    note->GetNode().SetActive(true);
    note->text = AllLanguages::Get(errorKey, Modules::indexLanguage);
    note->color = row->colorError;
  }
  // Restarts the second for a repeated error, so the earlier timer does not hide it too soon.
  CancelInvoke("ReturnValueTotal");
  Invoke("ReturnValueTotal", timeShowError, [this] { ReturnValueTotal(); });
}

void ButtonUpgradesItem::ReturnValueTotal() {
  if (row->progressBox) row->progressBox->SetActive(true);
  if (Text* note = row->textNote) {
    note->GetNode().SetActive(false);
    note->text.clear();
    note->color = row->colorNote;
  }
}

}  // namespace dashra
