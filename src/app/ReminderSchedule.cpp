/*
 * Adds up the time spent out of focus and answers true once per absence, when the sum reaches the
 * limit.
 */
#include "app/ReminderSchedule.hpp"

namespace dashra {

bool ReminderSchedule::Observe(bool focused, double seconds) {
  if (focused) {
    awaySeconds_ = 0;
    reminded_ = false;
    return false;
  }
  if (afterSeconds_ <= 0 || reminded_) return false;
  // A negative frame time counts as zero, so the sum cannot shrink.
  awaySeconds_ += seconds > 0 ? seconds : 0;
  if (awaySeconds_ < afterSeconds_) return false;
  reminded_ = true;
  return true;
}

}  // namespace dashra
