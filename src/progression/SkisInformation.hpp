#pragma once
// The board record, on a board's template: its code, price, description card and badge.

#include <string>

#include "platform/engine/Component.hpp"

namespace dashra {

class SkisInformation : public ComponentOf<SkisInformation> {
 public:
  std::string idSkis = "001";
  float costSkis = 0;    // coins
  int noteSkis = 0;      // its card among the board descriptions (heroInfoHoverboard)
  std::string iconSale;  // sprite of a badge on its tile and preview; empty: none
};

}  // namespace dashra
