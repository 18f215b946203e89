#pragma once
// The swipe recognizer behind the main screen's touch area: turns finger down, held and up into at
// most one hero command per touch (left, right, up, down), a double tap into the hoverboard, and
// handles the keys the main screen reacts to each frame. The main screen owns it and wires its
// touch area (a PointerArea) to InputButtonDown / InputButtonStay / InputButtonUp.
//
// Positions are screen pixels, origin bottom-left, y up. Thresholds are in reference pixels of the
// 480 x 800 screen and are scaled to the real one.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class HeroController;

class SwipeInput : public ComponentOf<SwipeInput> {
 public:
  Vector2 startPos;                                    // where the current touch went down
  Vector2 oldTap{-1000, -1000};                        // last single tap; (-1000, -1000) none remembered
  float minSwipeDistX = 50, minSwipeDistY = 50;        // current thresholds (scene values)
  float originSwipeDistX = 50, originSwipeDistY = 50;  // before the sensitivity setting
  bool firstSwipe = false;                             // the current touch may still give a swipe
  std::string oldSwipe;                                // "left", "right", "up", "down" or empty

  // Hooks the main screen fills in; unset ones do nothing (no dialog counts as open).
  std::function<bool()> isAnyDialogOpen;
  std::function<void()> openPauseBox;     // back key in play
  std::function<void()> openSettingsBox;  // back key in the menu
  std::function<void()> backInDialog;     // back key while a dialog is open: the dialog's own answer
  std::function<void()> afterKeys;        // the rest of the main screen's frame (start sequence)

  // The recognizer of the running scene (what UpdateValueSensitivity adjusts).
  static SwipeInput* Current();

  void InputButtonDown();
  void InputButtonStay();
  void InputButtonUp();
  void ResetDoubleTap() { oldTap = {-1000, -1000}; }
  // Recomputes the thresholds from the hub's sensitivity setting (the hub's UpdateValueSensitivity).
  void ApplySensitivity(int valueSensitivity);

  // The one way commands reach the hero, from swipes and from keys.
  void SendSwipe(const std::string& direction, bool check);
  void SendUseSkis();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  HeroController* Hero() const;
};

}  // namespace dashra
