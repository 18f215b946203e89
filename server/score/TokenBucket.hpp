#pragma once
// A token bucket: `burst` tokens at once, refilled at `perSecond`. The score server keeps one per
// client address for its request rate; the relay one per peer for its message rate and for the
// malformed packets it is forgiven.

#include <algorithm>
#include <chrono>

namespace dashra::score {

class TokenBucket {
 public:
  using Clock = std::chrono::steady_clock;

  TokenBucket(double perSecond, double burst, Clock::time_point now)
      : perSecond_(perSecond), burst_(std::max(burst, 1.0)), tokens_(burst_), updated_(now) {}

  // Takes one token if there is one.
  bool Take(Clock::time_point now) {
    tokens_ = Refilled(now);
    updated_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }
  // Filled up again by now: forgetting it changes nothing.
  bool Full(Clock::time_point now) const { return Refilled(now) >= burst_; }

 private:
  double Refilled(Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - updated_).count();
    return std::min(burst_, tokens_ + seconds * perSecond_);
  }

  double perSecond_;
  double burst_;
  double tokens_;
  Clock::time_point updated_;
};

}  // namespace dashra::score
