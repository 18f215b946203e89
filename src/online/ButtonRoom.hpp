#pragma once
// A row of the lobby's room list: it remembers its room's name and asks the lobby to join it.

#include <string>

#include "platform/engine/Component.hpp"

namespace dashra {

class MessageNetwork;

class ButtonRoom : public ComponentOf<ButtonRoom> {
 public:
  std::string nameRoom = "Room1";
  MessageNetwork* lobby = nullptr;

  void ClickButton();
};

}  // namespace dashra
