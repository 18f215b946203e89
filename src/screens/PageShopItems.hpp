#pragma once
// The shop: coin and key balances, the best score counting up, two tabs (single-use items and
// upgrades) and their rows. Leaving it (Home, the back key, Play, Rank) is wired with the scene.

#include <vector>

#include "core/ScreenPage.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class BuyItemController;
class EffectUpScore;
class Image;
class Node;
class Text;
class UpgradesController;

class PageShopItems : public ComponentOf<PageShopItems>, public ScreenPage {
 public:
  Node* screen = nullptr;  // the shop's container: its labels are found by name
  Node *panelBuyItem = nullptr, *panelUpgrades = nullptr;
  Image *tabBuyItem = nullptr, *tabUpgrades = nullptr;  // the tab buttons' faces
  Color colorTabBuyItem, colorTabUpgrades;              // their colours while open
  Text *textCoin = nullptr, *textKey = nullptr;
  EffectUpScore* textHighScore = nullptr;
  std::vector<UpgradesController*> upgradeRows;
  std::vector<BuyItemController*> itemRows;

  void CallStart() override;
  void ButtonBuyItemClick();
  void ButtonUpgradesClick();
  void UpdateCoins();
  void UpdateKeys();
  void ChangeAllLanguage();
  // Shows one panel, hides the other; the open tab keeps its colour, the other one is greyed.
  void ShowTab(bool buyItems);
};

}  // namespace dashra
