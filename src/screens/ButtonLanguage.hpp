#pragma once
// One entry of the language list: a tap picks its language.

#include "platform/engine/Component.hpp"

namespace dashra {

class MessageListLanguage;

class ButtonLanguage : public ComponentOf<ButtonLanguage> {
 public:
  int indexLang = 0;  // position in the language table
  MessageListLanguage* dialog = nullptr;

  void ClickButton();
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace dashra
