#pragma once
// A single-use row of the shop: hoverboards, head starts and score boosters show how many are in
// stock; the chest box says it is opened right after purchase.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Text;

class BuyItemController : public ComponentOf<BuyItemController> {
 public:
  static constexpr int codeHoverboard = 2, codeChestBox = 3, codeHeadStart = 4, codeScoreBooster = 5;

  int codeItem = codeHoverboard;
  Text* textCost = nullptr;  // the bare price written with the layout
  Text* textNote = nullptr;  // the stock, or a refusal in red
  Text* textCoin = nullptr;  // the shop's coin balance
  Color colorNotCoin{1, 0.29f, 0.36f, 1};
  Color colorNote;  // the note's own colour, set with the row

  void Start() override { LoadDataNow(); }
  void LoadDataNow();

  // The stock this row sells, its cap and writer; null stock for the chest box (or an unknown code).
  struct Stock {
    int* count = nullptr;
    int cap = 0;
    void (*save)() = nullptr;
  };
  Stock ItemStock() const;
};

}  // namespace dashra
