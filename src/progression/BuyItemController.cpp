/*
 * Maps a row's code to the hub counter it sells and builds the row's note from that. ButtonBuyItem
 * buys through the same mapping and calls LoadDataNow to redraw the note after a purchase or a
 * refusal.
 */
#include "progression/BuyItemController.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

// count points at the hub's own total, so raising it through the returned copy changes the real
// stock.
BuyItemController::Stock BuyItemController::ItemStock() const {
  switch (codeItem) {
    case codeHoverboard:
      return {&Modules::totalSkis, Modules::maxHoverboard, &Modules::SaveSkis};
    case codeHeadStart:
      return {&Modules::totalHeadStart, Modules::maxHeadstart, &Modules::SaveHeadStart};
    case codeScoreBooster:
      return {&Modules::totalScoreBooster, Modules::maxScorebooster, &Modules::SaveScoreBooster};
    default:
      return {};
  }
}

void BuyItemController::LoadDataNow() {
  if (!textNote) return;
  textNote->font = FontSlot::b;
  textNote->fontLanguage = Modules::indexLanguage;
  // Takes back the red a refusal left on the note.
  textNote->color = colorNote;
  const Stock stock = ItemStock();
  textNote->text = stock.count ? AllLanguages::Get("shopTotal", Modules::indexLanguage) + " " +
                                     std::to_string(*stock.count)
                               : AllLanguages::Get("shopUseRight", Modules::indexLanguage);
}

}  // namespace dashra
