/*
 * Runs each box through a cycle of two taps. CallStart sets out a closed box; the first tap opens
 * it and schedules CreateItemBonus and the release of the tap lock; the next tap prepares another
 * box or leaves. openDone tells the two taps apart, and allowTap blocks taps in between. The prize
 * is paid into the hub's counters, and the labels are refreshed from there.
 */
#include "progression/PageOpenMysteryBox.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/Modules.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/SaveLoadData.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

// Where a prize goes: the counter, its cap, its writer, and whether its title has the "x".
struct PrizeStock {
  int* counter;
  int cap;
  void (*save)();
  bool timesSuffix;
};

// Slots follow the order of listValueItem, so a change there has to be matched here. The default
// case serves slot 4, the score boosters.
PrizeStock StockOf(int slot) {
  switch (slot) {
    case 0:
      return {&Modules::totalCoin, INT_MAX, &Modules::SaveCoin, false};
    case 1:
      return {&Modules::totalKey, INT_MAX, &Modules::SaveKey, false};
    case 2:
      return {&Modules::totalSkis, Modules::maxHoverboard, &Modules::SaveSkis, true};
    case 3:
      return {&Modules::totalHeadStart, Modules::maxHeadstart, &Modules::SaveHeadStart, true};
    default:
      return {&Modules::totalScoreBooster, Modules::maxScorebooster, &Modules::SaveScoreBooster, true};
  }
}

// Nearest whole number, halves to the even neighbour.
int RoundHalfEven(double value) {
  // On an exact half the parity of the floor decides: 2.5 has the even floor 2 and stays 2, while
  // 3.5 has the odd floor 3 and becomes 4.
  const double floor = std::floor(value), rest = value - floor;
  const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(floor, 2.0) != 0);
  return static_cast<int>(up ? floor + 1 : floor);
}

void Fire(Node* node, const std::string& trigger) {
  if (Animator* animator = node ? node->GetComponent<Animator>() : nullptr) {
    animator->ResetTrigger(trigger);
    animator->SetTrigger(trigger);
  }
}

void ShowText(Text* label, const std::string& text, FontSlot font) {
  if (!label) return;
  label->text = text;
  label->font = font;
  label->fontLanguage = Modules::indexLanguage;
  label->GetNode().SetActive(true);
}

}  // namespace

int PageOpenMysteryBox::CoinPrize(int drawn) {
  // A draw of 250 gives 2.5, then 2, and pays 200; 350 pays 400; 40 is first raised to 100.
  // Dividing by 100.0 keeps the fraction that the rounding needs.
  return 100 * RoundHalfEven(std::max(drawn, 100) / 100.0);
}

// Takes the pointer by reference so that the member itself is cleared or renewed and never keeps
// pointing at a destroyed node. A null template just removes the old copy.
void PageOpenMysteryBox::Replace(Node*& copy, Node* from, Node* parent) {
  if (copy) GetScene().Destroy(copy);
  copy = nullptr;
  if (!from) return;
  copy = GetScene().Instantiate(*from, parent);
  copy->SetActive(true);
}

void PageOpenMysteryBox::CallStart() {
  // Drops calls still pending from an earlier box, which would otherwise pay a prize or release
  // the tap lock on this one.
  CancelInvoke();
  openDone = false;
  allowTap = true;
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
  if (textBox) textBox->text = std::to_string(Modules::totalMysteryBox);
  Replace(mysteryBoxUse, mysteryBox, screen);
  Replace(effectAuraUse, effectAura, screen);
  Replace(itemBonus, nullptr, nullptr);
  for (Text* label : {textTitleItem, textNoteItem})
    if (label) label->GetNode().SetActive(false);
  AllLanguages::Show(textStatus, "otherTapOpen");
}

void PageOpenMysteryBox::Update() {
  if (Input::GetKeyDown(KeyCode::escape)) TapScene();
}

void PageOpenMysteryBox::TapScene() {
  if (!allowTap) return;
  if (!openDone) {
    // The lock lasts 1 second and the prize comes after 0.5, so openDone is already set when the
    // next tap counts.
    allowTap = false;
    Modules::PlayAudioClipFree(Modules::audioOpenBox, false);
    if (mysteryBoxUse) {
      Fire(mysteryBoxUse, "TriOpen");
      GetScene().Destroy(mysteryBoxUse, timeDestroyBox);
      // Without this, Replace would destroy the same node a second time.
      mysteryBoxUse = nullptr;  // it is going
    }
    if (effectExplosion) {
      // Not parented: the burst outlives the box it came from.
      Node* burst = GetScene().Instantiate(*effectExplosion, nullptr);
      burst->SetActive(true);
      GetScene().Destroy(burst, timeKeepExplosion);
    }
    Invoke("CreateItemBonus", timeCreateItem, [this] { CreateItemBonus(); });
    Invoke("AllowClickTap", timeAllowTap, [this] { allowTap = true; });
    return;
  }
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // CreateItemBonus has already taken the opened box off the count, so 0 means that it was the
  // last.
  if (Modules::totalMysteryBox > 0)
    CallStart();
  else
    LeaveScreen();
}

void PageOpenMysteryBox::CreateItemBonus() {
  // A draw of 59 passes the limit 40 and stops below 60, slot 1; 75 goes on to slot 3. The last
  // limit, 100, lies above every draw, which ends the loop.
  const int draw = Random::Range(0, 100);
  int slot = 0;
  while (draw >= listValueItem[slot].drawBelow) ++slot;
  const Prize& prize = listValueItem[slot];
  Fire(effectAuraUse, "TriOpen");
  if (slot < static_cast<int>(listItemBonus.size()) && containItemBonus) {
    Replace(itemBonus, listItemBonus[slot], containItemBonus);
    if (itemBonus) {
      itemBonus->localPosition = {};
      itemBonus->localRotation = {};
    }
    Fire(containItemBonus, "TriOpen");
  }
  // In a range of 1 to 3, the amount 2 covers 1.5 to 2.5, twice the width that 1 or 3 gets.
  int amount = RoundHalfEven(Random::Range(prize.minimum, prize.maximum));
  if (slot == 0) amount = CoinPrize(amount);
  // Credited and stored before it is shown: a game killed now keeps the prize it showed. A cap
  // cuts the stock silently; the title still shows the amount drawn.
  const PrizeStock stock = StockOf(slot);
  {
    SaveLoadData::OneCommit together;
    // The price comes off before the prize is added: 2000 coins, a price of 500 and a prize of 300
    // leave 1800. Clearing chestPrice keeps the next box from being charged again.
    if (chestPrice > 0) {
      Modules::totalCoin = std::max(Modules::totalCoin - chestPrice, 0);
      Modules::SaveCoin();
      chestPrice = 0;
    }
    Modules::AddSaturating(*stock.counter, amount, stock.cap);
    stock.save();
  }
  ++openedTotal;
  // Refreshed for every slot, because a chest price changes the coins even when the prize is
  // something else.
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
  if (slot == 1 && textKey) textKey->text = std::to_string(Modules::totalKey);

  const int lang = Modules::indexLanguage;
  ShowText(textTitleItem,
           std::to_string(amount) + (stock.timesSuffix ? "x" : "") + " " +
               AllLanguages::GetItem("otherNameItemBonus", slot, lang),
           FontSlot::a);
  ShowText(textNoteItem, AllLanguages::GetItem("otherInfoItemBonus", slot, lang), FontSlot::b);
  // A chest box bought in the shop is opened with no box held: the count stays at 0.
  Modules::totalMysteryBox = std::max(Modules::totalMysteryBox - 1, 0);
  AllLanguages::Show(textStatus, "otherTapContinue");
  openDone = true;
}

void PageOpenMysteryBox::LeaveScreen() {
  // Read before the reset below overwrites it.
  const bool toShop = Modules::nextPageOpenBox == "ShopItems";
  // The next boxes come from a run unless the shop says otherwise again.
  Modules::nextPageOpenBox = "ShowAchievement";
  ScreenPage::Open(toShop ? Modules::containShopItem : Modules::containAchievement);
}

}  // namespace dashra
