/*
 * Maps a shop row's code to a level counter and its save function, and draws the row's price and
 * progress bar from that counter. After a level changes, LoadDataNow must run again to refresh
 * both.
 */
#include "progression/UpgradesController.hpp"

#include <cmath>
#include <string>

#include "core/Modules.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

namespace {

struct UpgradeLevel {
  int* level;
  void (*save)();
};
// Indexed by codeItem, so the order is part of the rows' data.
const UpgradeLevel kLevels[] = {
    {&Modules::levelUpgradeRocket, &Modules::SaveLevelRocket},
    {&Modules::levelUpgradePower, &Modules::SaveLevelPower},
    {&Modules::levelUpgradeMagnet, &Modules::SaveLevelMagnet},
    {&Modules::levelUpgradeXPoint, &Modules::SaveLevelXPoint},
    {&Modules::levelUpgradeCable, &Modules::SaveLevelCable},
    {&Modules::levelUpgradeSkis, &Modules::SaveLevelSkis},
};

}  // namespace

int* UpgradesController::Level() const {
  return codeItem >= 0 && codeItem < static_cast<int>(std::size(kLevels)) ? kLevels[codeItem].level : nullptr;
}

void UpgradesController::SaveLevel() const {
  if (Level()) kLevels[codeItem].save();
}

int UpgradesController::PriceAt(int level, float maxCost) {
  // Level 0 costs 250 * 2 = 500 and level 9 costs 250 * 1024 = 256000, the default cap. The cap is
  // applied in double, before the cast, so a high level cannot overflow the int.
  const double price = 250.0 * std::pow(2.0, level + 1);
  return static_cast<int>(price > maxCost ? maxCost : price);
}

void UpgradesController::Start() {
  LoadDataNow();
  if (textNote) textNote->GetNode().SetActive(false);
}

void UpgradesController::LoadDataNow() {
  const int level = Level() ? *Level() : 0;
  if (textCost) textCost->text = std::to_string(PriceAt(level, maxCost));
  // The cast keeps the fraction that an integer division would lose.
  if (progressFill) progressFill->SetFillAmount(static_cast<float>(level) / Modules::maxLevelItem);
}

}  // namespace dashra
