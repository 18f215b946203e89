#pragma once
// The race result box: opened when the race result's animation ends; its OK settles the run (best
// score, coins) as the end of any run does and goes back to the main screen.

#include <functional>

#include "platform/engine/Component.hpp"

namespace dashra {

class Text;

class MessageResultOnline : public ComponentOf<MessageResultOnline> {
 public:
  Text* textButtonOkay = nullptr;
  // Wired by the program: back to the main screen (PageMainGame::ResetGame).
  std::function<void()> resetGame;

  void ShowMessageBox();
  void ButtonOkayClick();
};

}  // namespace dashra
