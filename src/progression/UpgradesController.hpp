#pragma once
// An upgrade row of the shop: shows the price of the next level of one power-up and how far its
// levels have come. The price doubles with every level (500 for the first, capped at maxCost).

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Image;
class Node;
class Text;

class UpgradesController : public ComponentOf<UpgradesController> {
 public:
  // 0 jetpack, 1 sneakers, 2 magnet, 3 score multiplier, 4 hoverbike, 5 hoverboard.
  int codeItem = 0;
  float maxCost = 256000;    // coins
  Text* textCost = nullptr;  // the bare price: a purchase charges what it shows
  Text* textNote = nullptr;  // hidden except while a refusal is shown
  Text* textCoin = nullptr;  // the shop's coin balance
  Node* progressBox = nullptr;
  Image* progressFill = nullptr;  // fill = level / maxLevelItem
  Color colorError{1, 0.29f, 0.36f, 1};
  Color colorNote;  // the note's own colour, set with the row

  void Start() override;
  void LoadDataNow();
  // The level this row sells (null for an unknown code) and its writer.
  int* Level() const;
  void SaveLevel() const;
  static int PriceAt(int level, float maxCost);
};

}  // namespace dashra
