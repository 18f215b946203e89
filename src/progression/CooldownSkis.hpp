#pragma once
// The hoverboard box of the main screen: its video pays 1 or 2 hoverboards.

#include "progression/ProfileKeys.hpp"
#include "progression/RewardTimerBox.hpp"

namespace dashra {

class CooldownSkis : public ComponentOf<CooldownSkis, RewardTimerBox> {
 public:
  CooldownSkis()
      : ComponentOf({ProfileKeys::hoverboardTimer, "Skis", "menuGetHoverboard", "menuNoteHoverboard",
                     &Modules::totalSkis}) {}
};

}  // namespace dashra
