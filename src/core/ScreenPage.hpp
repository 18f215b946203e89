#pragma once
// The page object of a secondary screen (characters, leaderboards, shop, new best, mystery box),
// found on the child "MainCamera" of its container. Showing the screen starts the page.

#include "platform/engine/Component.hpp"

namespace dashra {

class Node;

class ScreenPage {
 public:
  virtual ~ScreenPage() = default;
  virtual void CallStart() = 0;

  // Shows the screen container, hides the main screen and the other screens, and starts the
  // container's page, if any.
  static void Open(Node* container);
};

}  // namespace dashra
