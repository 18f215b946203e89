#pragma once
// A token bucket: `burst` tokens at once, refilled at `perSecond`. Used per peer for the message
// rate and for the malformed packets it is forgiven.

#include <algorithm>
#include <chrono>

namespace dashra::relay {

class TokenBucket {
 public:
  using Clock = std::chrono::steady_clock;

  TokenBucket(double perSecond, double burst, Clock::time_point now)
      : perSecond_(perSecond), burst_(std::max(burst, 1.0)), tokens_(burst_), updated_(now) {}

  // Takes one token if there is one.
  bool Take(Clock::time_point now) {
    double seconds = std::chrono::duration<double>(now - updated_).count();
    tokens_ = std::min(burst_, tokens_ + seconds * perSecond_);
    updated_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  double perSecond_;
  double burst_;
  double tokens_;
  Clock::time_point updated_;
};

}  // namespace dashra::relay
