#pragma once
// The key box of the main screen: its video pays 1 key.

#include "progression/ProfileKeys.hpp"
#include "progression/RewardTimerBox.hpp"

namespace dashra {

class CooldownKey : public ComponentOf<CooldownKey, RewardTimerBox> {
 public:
  CooldownKey()
      : ComponentOf({ProfileKeys::keyTimer, "Key", "menuGetKeys", "menuNoteKeys", &Modules::totalKey}) {}
};

}  // namespace dashra
