#pragma once
// Frame times for the frame-rate overlay and the benchmarks: a ring of the last frames.

#include <cstddef>
#include <vector>

namespace dashra {

class FrameStats {
 public:
  explicit FrameStats(size_t capacity = 240) : times_(capacity, 0.0) {}
  void Add(double seconds);
  size_t Count() const { return count_ < times_.size() ? count_ : times_.size(); }
  double AverageSeconds() const;
  // p in 0..100 over the kept frames (nearest rank).
  double PercentileSeconds(double p) const;
  double FramesPerSecond() const {
    double a = AverageSeconds();
    return a > 0 ? 1.0 / a : 0;
  }

 private:
  std::vector<double> times_;
  size_t count_ = 0;
};

}  // namespace dashra
