/*
 * Keeps the latest frame times in a ring and derives averages and percentiles from the entries
 * filled so far.
 */
#include "platform/sdl/FrameStats.hpp"

#include <algorithm>
#include <cmath>

namespace dashra {

void FrameStats::Add(double seconds) {
  // Once the ring is full, the oldest time is overwritten.
  times_[count_ % times_.size()] = seconds;
  ++count_;
}

double FrameStats::AverageSeconds() const {
  size_t n = Count();
  if (n == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += times_[i];
  return sum / static_cast<double>(n);
}

double FrameStats::PercentileSeconds(double p) const {
  size_t n = Count();
  if (n == 0) return 0;
  std::vector<double> sorted(times_.begin(), times_.begin() + static_cast<long>(n));
  std::sort(sorted.begin(), sorted.end());
  // The 99th percentile of 240 frames has rank ceil(237.6) = 238, so index 237.
  double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(n));
  size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, n - 1)];
}

}  // namespace dashra
