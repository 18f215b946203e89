#pragma once
// The continue box: offers to continue the run for keys while a radial bar drains over a few
// seconds (counted in fixed steps); running out or a tap outside declines.

#include "platform/engine/Component.hpp"

namespace dashra {

class Button;
class Image;
class Node;
class Text;

class MessageSaveMe : public ComponentOf<MessageSaveMe> {
 public:
  int timeCooldown = 3;  // seconds the offer stays open
  int totalTime = 0;     // length of the offer in fixed steps
  int tunTime = 0;       // steps elapsed
  bool mesShow = false;
  Image* iconCooldown = nullptr;
  Text *textSaveMe = nullptr, *textButUpVideo = nullptr, *textKey = nullptr, *totalTextKey = nullptr;
  Button* butShareVideo = nullptr;
  Node* mesNotEnoughKey = nullptr;  // the not-enough-keys box opened when the keys do not suffice

  void StartShowMessage();
  void ButtonSaveMeClick();
  void PanelOutsideClick();
  void FixedUpdate() override;
  void RemapReferences(const CloneMap& map) override;

  // The player gives up the run: the first-game bonus once, otherwise the end of the run.
  static void DeclineRun();
};

}  // namespace dashra
