#pragma once
// What the game does about its desktop window, frame by frame: a run pauses itself (the pause box
// opens, as the pause button opens it) when the window loses focus; the mouse cursor hides while
// the hero runs and shows on menus, boxes and adverts; a player away from the window for long is
// reminded with a notification in the game's language.

#include "app/ReminderSchedule.hpp"

namespace dashra {

class Notifier;

class WindowConventions {
 public:
  WindowConventions(Notifier& notifier, double reminderSeconds)
      : notifier_(notifier), reminder_(reminderSeconds) {}
  // After the window's events of a frame: whether it has the focus, the frame's real seconds.
  void Frame(bool focused, double seconds);
  // Whether the mouse cursor should show now.
  static bool CursorShown();

 private:
  Notifier& notifier_;
  ReminderSchedule reminder_;
  bool focused_ = true;
};

}  // namespace dashra
