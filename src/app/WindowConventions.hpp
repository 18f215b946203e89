#pragma once
// What the game does about its desktop window, frame by frame: a run pauses itself (the pause box
// opens, as the pause button opens it) when the window loses focus; the mouse cursor hides while
// the hero runs and shows on menus, boxes and adverts; a player away from the window for long is
// reminded with a notification in the game's language.

#include "app/ReminderSchedule.hpp"

namespace dashra {

class LocalAdvertService;
class Notifier;

class WindowConventions {
 public:
  // `adverts`: the advert service whose overlay may cover the run (nullptr with adverts off).
  WindowConventions(Notifier& notifier, double reminderSeconds, const LocalAdvertService* adverts)
      : notifier_(notifier), reminder_(reminderSeconds), adverts_(adverts) {}
  // After the window's events of a frame: whether it has the focus, the frame's real seconds.
  void Frame(bool focused, double seconds);
  // Whether the mouse cursor should show now.
  bool CursorShown() const;

 private:
  Notifier& notifier_;
  ReminderSchedule reminder_;
  const LocalAdvertService* adverts_;
  bool focused_ = true;
};

}  // namespace dashra
