#pragma once
// The device's back key on a screen: while the screen is shown, the back key presses its button
// (a secondary screen's Home), as a tap on it would.

#include "platform/engine/Component.hpp"

namespace dashra {

class Button;

class BackKeyButton : public ComponentOf<BackKeyButton> {
 public:
  Button* button = nullptr;

  void Update() override;
  void RemapReferences(const CloneMap& map) override { button = map.Remap(button); }
};

}  // namespace dashra
