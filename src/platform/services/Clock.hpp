#pragma once
// The local calendar clock. Injectable, so tests and replays decide what "today" is.

#include <memory>

namespace dashra {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  constexpr bool operator==(const LocalDateTime&) const = default;
  // Seconds since 1970-01-01 00:00 as if the local time were UTC (for differences only).
  long long SecondsSinceEpoch() const;
  static LocalDateTime FromSecondsSinceEpoch(long long seconds);
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
};

// The machine's local time.
class SystemClock : public Clock {
 public:
  LocalDateTime Now() const override;
};

// A clock that shows a set time and moves only when told to.
class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalDateTime now) : now_(now) {}
  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime now) { now_ = now; }
  void AdvanceSeconds(long long seconds) {
    now_ = LocalDateTime::FromSecondsSinceEpoch(now_.SecondsSinceEpoch() + seconds);
  }

 private:
  LocalDateTime now_;
};

}  // namespace dashra
