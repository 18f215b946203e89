#pragma once
// An expanding row of a shop list: a tap opens it to twice its height (showing its description)
// and closes the other open rows; a tap on an open row closes it. The height moves in timeRun
// physics steps; the rows of the list stay stacked from its top, and the list's length follows.

#include "platform/engine/Component.hpp"

namespace dashra {

class Node;

class ButtonDownItem : public ComponentOf<ButtonDownItem> {
 public:
  Node* listItems = nullptr;                      // the list's content: the rows, top to bottom
  float minHeightItem = 80, maxHeightItem = 160;  // reference pixels
  int timeRun = 10;                               // physics steps per animation
  bool statusOpen = false;

  void ButtonClick();
  void FixedUpdate() override;
  // Puts the rows of a list one under the other from its top and sizes the list to hold them.
  static void Restack(Node& list);

 private:
  void StartMove(int direction);
  float Height() const;
  void SetHeight(float height);
  int direction_ = 0;  // +1 opening, -1 closing, 0 at rest
  int steps_ = 0;
};

}  // namespace dashra
