/*
 * Fills the shop screen and switches between its single-use and upgrade tabs. CallStart refreshes
 * everything on show: ChangeAllLanguage writes the texts and reloads the single-use rows, then the
 * counters, the score and the upgrade rows follow. Rows get their titles through their codeItem,
 * and stocks are read from Modules each time. The row lists are used unchecked, so they must not
 * contain null.
 */
#include "screens/PageShopItems.hpp"

#include <cmath>
#include <string>

#include "core/Modules.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "progression/BuyItemController.hpp"
#include "progression/UpgradesController.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/EffectUpScore.hpp"

namespace dashra {

namespace {

// Upgrade titles by codeItem.
constexpr const char* kUpgradeTitles[] = {"shopJetpack",      "shopSneaker",   "shopCoinMagnet",
                                          "shop2xMultiplier", "shopHoverbike", "shopHoverboard"};
// Single-use titles and descriptions by codeItem (2 to 5).
struct ItemTexts {
  int code;
  const char *title, *detail;
};
// Searched by code, since the codes start at 2; the upgrade titles above are indexed directly by
// codeItem from 0.
constexpr ItemTexts kItemTexts[] = {{2, "shopHoverboard", "shopDetailHoverboard"},
                                    {3, "shopChestBox", "shopDetailChestbox"},
                                    {4, "shopHeadStart", "shopDetailHeadstart"},
                                    {5, "shopScoreBooster", "shopDetailScoreBooster"}};

constexpr Color kTabIdle{0.62f, 0.68f, 0.8f, 1};

// Null for a missing parent, node or text component, which ShowText accepts.
Text* LabelIn(Node* from, const std::string& name) {
  Node* n = from ? from->Find(name) : nullptr;
  return n ? n->GetComponent<Text>() : nullptr;
}

void ShowText(Text* label, const std::string& text, FontSlot font) {
  if (!label) return;
  label->text = text;
  label->font = font;
  label->fontLanguage = Modules::indexLanguage;
}

}  // namespace

void PageShopItems::CallStart() {
  ChangeAllLanguage();
  UpdateCoins();
  UpdateKeys();
  // The score is rounded to the nearest whole number, so 1234.5 becomes 1235.
  if (textHighScore) textHighScore->StartEffect(std::llround(Modules::totalScore));
  // ChangeAllLanguage reloads the single-use rows but not these, so they need their own call.
  for (UpgradesController* row : upgradeRows) row->LoadDataNow();
}

void PageShopItems::ChangeAllLanguage() {
  const int lang = Modules::indexLanguage;
  AllLanguages::Show(LabelIn(screen, "textBuyItem"), "shopBuyItem");
  for (const char* name : {"textUpgrades", "textTitleUpgrades"})
    AllLanguages::Show(LabelIn(screen, name), "shopUpgrades");
  AllLanguages::Show(LabelIn(screen, "textSingleUse"), "shopSingleUse");
  AllLanguages::Show(LabelIn(screen, "textButPlay"), "menuPlay");
  // Buy labels share one name across the rows, so they are collected by walking all texts, with
  // true to include those on the hidden tab.
  for (Text* buy : screen ? screen->GetComponentsInChildren<Text>(true) : std::vector<Text*>{})
    if (buy->GetNode().name == "textButtonBuy") AllLanguages::Show(buy, "shopButtonBuy");
  for (UpgradesController* row : upgradeRows) {
    // Guards the array access: codes 0 to 5 have a title, and a row with another code keeps its
    // texts.
    if (row->codeItem < 0 || row->codeItem >= static_cast<int>(std::size(kUpgradeTitles))) continue;
    const std::string title = AllLanguages::Get(kUpgradeTitles[row->codeItem], lang);
    ShowText(LabelIn(row->NodePtr(), "textTitle"), title, FontSlot::a);
    // The description is a shared phrase followed by the row's own title.
    ShowText(LabelIn(row->NodePtr(), "textDetail"),
             AllLanguages::Get("shopDetailUpgrades", lang) + " " + title, FontSlot::b);
  }
  for (BuyItemController* row : itemRows) {
    for (const ItemTexts& t : kItemTexts)
      if (t.code == row->codeItem) {
        ShowText(LabelIn(row->NodePtr(), "textTitle"), AllLanguages::Get(t.title, lang), FontSlot::a);
        ShowText(LabelIn(row->NodePtr(), "textDetail"), AllLanguages::Get(t.detail, lang), FontSlot::b);
      }
    // Runs even for a row whose code has no entry in the table.
    row->LoadDataNow();
  }
}

void PageShopItems::UpdateCoins() {
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
}

void PageShopItems::UpdateKeys() {
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
}

void PageShopItems::ButtonBuyItemClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowTab(true);
}

void PageShopItems::ButtonUpgradesClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowTab(false);
}

// One flag drives both panels and both tab colours, so exactly one side is chosen at a time. The
// chosen tab gets its own colour, the other the idle one.
void PageShopItems::ShowTab(bool buyItems) {
  if (panelBuyItem) panelBuyItem->SetActive(buyItems);
  if (panelUpgrades) panelUpgrades->SetActive(!buyItems);
  if (tabBuyItem) tabBuyItem->color = buyItems ? colorTabBuyItem : kTabIdle;
  if (tabUpgrades) tabUpgrades->color = buyItems ? kTabIdle : colorTabUpgrades;
}

}  // namespace dashra
