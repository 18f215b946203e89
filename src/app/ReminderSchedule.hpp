#pragma once
// When to remind a player who has left the game's window: once it has been out of focus for a set
// time (real seconds, the reminderMinutes setting), one reminder per absence; coming back to the
// window starts the count again.

namespace dashra {

class ReminderSchedule {
 public:
  // afterSeconds 0 (or less): never remind.
  explicit ReminderSchedule(double afterSeconds) : afterSeconds_(afterSeconds) {}
  // Once per frame with the window's focus and the real seconds the frame took; true on the one
  // frame a reminder falls due.
  bool Observe(bool focused, double seconds);

 private:
  double afterSeconds_;
  double awaySeconds_ = 0;
  bool reminded_ = false;
};

}  // namespace dashra
