#pragma once
// Counts of requests, errors (answers of 400 and above) and latencies per path, and the requests
// in flight, rendered in the Prometheus text format. Latencies fall into buckets a quarter of a
// doubling wide from 1 microsecond, so a reported percentile is at most 19 % above the truth.
// Everything is counted with relaxed atomics: request threads never wait for each other here.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dashra::score {

class RequestMetrics {
 public:
  // One label per path; a request is recorded under the index of its label.
  explicit RequestMetrics(std::vector<std::string> labels);

  void Record(std::size_t label, int status, std::chrono::nanoseconds latency);
  void Started() { inFlight_.fetch_add(1, std::memory_order_relaxed); }
  void Finished() { inFlight_.fetch_sub(1, std::memory_order_relaxed); }

  // The counters in the text exposition format, with the client connections open now.
  std::string Render(std::size_t connectionsOpen) const;

 private:
  static constexpr std::size_t bucketCount = 112;  // 1 us up to 2^28 us (4.5 minutes), then the rest

  struct PathCounts {
    std::atomic<std::uint64_t> requests{0};
    std::atomic<std::uint64_t> errors{0};
    std::atomic<std::uint64_t> latencyNanoseconds{0};
    std::array<std::atomic<std::uint64_t>, bucketCount> buckets{};
  };

  // The upper end of a latency bucket, in seconds.
  static double BucketTop(std::size_t bucket);
  static std::size_t BucketOf(std::chrono::nanoseconds latency);

  std::vector<std::string> labels_;
  std::unique_ptr<PathCounts[]> counts_;
  std::atomic<std::int64_t> inFlight_{0};
};

}  // namespace dashra::score
