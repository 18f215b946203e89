#pragma once
// The mystery-box screen: the boxes held are opened one at a time, each paying a random prize of
// coins, keys, hoverboards, head starts or score boosters. A prize is credited and written to the
// store before it is shown. After the last box the screen hands over to the page named by the
// hub's nextPageOpenBox (the results after a run, the shop after a chest box bought there).
// A tap anywhere on the screen, or the back key, opens the box or goes on.
//
// What the player sees: a closed box with a glow behind it; the tap throws its lid open (the box's
// "TriOpen") and lets out a burst; the prize's own model pops up where the box stood and turns
// while the glow flares ("TriOpen" of the prize's stand and of the glow). The models are copies of
// templates of the screen, made afresh for every box.

#include <array>
#include <vector>

#include "core/ScreenPage.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class Text;

class PageOpenMysteryBox : public ComponentOf<PageOpenMysteryBox>, public ScreenPage {
 public:
  // A prize kind: the range its amount is drawn from (both ends included) and its slot's chance,
  // as the upper end (exclusive) of its share of a draw 0..99.
  struct Prize {
    float minimum, maximum;
    int drawBelow;
  };
  // By slot: coins, keys, hoverboards, head starts, score boosters (40/20/15/15/10 %).
  static constexpr std::array<Prize, 5> listValueItem{
      {{100, 1000, 40}, {1, 3, 60}, {1, 3, 75}, {1, 2, 90}, {1, 2, 100}}};
  static constexpr float timeCreateItem = 0.5f;  // seconds from the opening tap to the prize
  static constexpr float timeAllowTap = 1.0f;    // seconds from the opening tap to the next tap

  Text *textKey = nullptr, *textCoin = nullptr, *textBox = nullptr, *textStatus = nullptr;
  Text *textTitleItem = nullptr, *textNoteItem = nullptr;
  static constexpr float timeDestroyBox = 0.4f;     // seconds from the opening tap to the box's removal
  static constexpr float timeKeepExplosion = 2.0f;  // seconds a burst lives

  Node* screen = nullptr;            // the container the box and its glow are shown in
  std::vector<Node*> listItemBonus;  // prize model by slot
  Node *containItemBonus = nullptr, *mysteryBox = nullptr, *effectExplosion = nullptr, *effectAura = nullptr;
  // The live copies (none when absent).
  Node *mysteryBoxUse = nullptr, *effectAuraUse = nullptr, *itemBonus = nullptr;
  bool openDone = false, allowTap = true;
  // The price of a chest box bought in the shop, taken from the coins in the same store commit as
  // the prize it pays: a game stopped before the box is opened keeps its coins.
  int chestPrice = 0;
  // Boxes this launch opened and paid (the report's count).
  static inline int openedTotal = 0;

  // Prepares a closed box.
  void CallStart() override;
  // The player's tap (the back key too).
  void TapScene();
  void Update() override;

  // The coins a coin prize pays for an amount drawn: at least 100, in whole hundreds (halves to
  // the even hundred).
  static int CoinPrize(int drawn);

 private:
  void CreateItemBonus();
  void LeaveScreen();
  void Replace(Node*& copy, Node* from, Node* parent);
};

}  // namespace dashra
