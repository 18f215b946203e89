#pragma once
// The room box of the named lobby: the room's name with its fill ("Room1 (2/2)"), the competitor's
// name, and on the master the kick and start buttons.

#include "platform/engine/Component.hpp"

namespace dashra {

class Button;
class Text;

class MessageRoom : public ComponentOf<MessageRoom> {
 public:
  Text *textTitle = nullptr, *textCompetitor = nullptr;
  Button *buttonKick = nullptr, *buttonStart = nullptr;

  void UpdateStatus();
  void ResetDefault();
  void ButtonKick();
  void ButtonStart();
  void ButtonClose();
};

}  // namespace dashra
