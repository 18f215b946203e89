#pragma once
// The pause box: the game stands still (time scale 0) until the player resumes, through the
// countdown, or goes home, which ends the run without the results page.

#include "platform/engine/Component.hpp"

namespace dashra {

class Node;
class Text;

class MessagePauseGame : public ComponentOf<MessagePauseGame> {
 public:
  Node* mesCountTime = nullptr;  // the resume countdown box
  Text *textTitle = nullptr, *textButHome = nullptr, *textButUpVideo = nullptr;

  void ButtonCloseClick();
  void ButtonHomeClick();
  void UpdateLanguages();
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace dashra
