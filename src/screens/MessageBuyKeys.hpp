#pragma once
// The not-enough-keys box, opened from the continue box: shows the keys needed and owned, and
// offers to continue (when the keys now suffice) or to give up.

#include "platform/engine/Component.hpp"

namespace dashra {

class Text;

class MessageBuyKeys : public ComponentOf<MessageBuyKeys> {
 public:
  Text* textTotalKeySave = nullptr;  // the key balance
  Text* textNeedKeys = nullptr;      // "NEED KEYS: n"

  void StartShowMessage();
  void UpdateKeys();
  void UpdateNeedKeys(int total);
  void ButtonApplyClick();
  void ButtonCancelClick();
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace dashra
