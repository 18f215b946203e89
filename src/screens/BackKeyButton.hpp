#pragma once
// The device's back key on a screen: while the screen is shown, the back key presses its button
// (a secondary screen's Home), as a tap on it would — unless a box of the page is open over the
// screen, whose back action it then is.

#include "platform/engine/Component.hpp"

namespace dashra {

class Button;
class Node;

class BackKeyButton : public ComponentOf<BackKeyButton> {
 public:
  Button* button = nullptr;
  Node* boxes = nullptr;  // the page's boxes (MessageBox::Back)

  void Update() override;
  void RemapReferences(const CloneMap& map) override {
    button = map.Remap(button);
    boxes = map.Remap(boxes);
  }
};

}  // namespace dashra
