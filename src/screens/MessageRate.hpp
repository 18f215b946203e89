#pragma once
// The rate box: asks the player to rate the game. Rating opens the store page in the system
// browser and is remembered, so the prompt never opens by itself again; closing it only closes it.

#include "platform/engine/Component.hpp"

namespace dashra {

class Text;

class MessageRate : public ComponentOf<MessageRate> {
 public:
  Text *textTitle = nullptr, *textNote = nullptr, *textButton = nullptr;

  void StartShowMessage();
  void ButtonRateClick();
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace dashra
