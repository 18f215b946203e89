#pragma once
// An in-run button that uses a stocked item ("headStart" or "scoreBooster").

#include <string>

#include "platform/engine/Component.hpp"

namespace dashra {

class ButtonItemBuy : public ComponentOf<ButtonItemBuy> {
 public:
  std::string codeItem;
};

}  // namespace dashra
