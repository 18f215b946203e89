#include "RequestMetrics.hpp"

#include <cmath>
#include <cstdio>

namespace dashra::score {

namespace {

constexpr double quantiles[] = {0.5, 0.9, 0.99};

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

RequestMetrics::RequestMetrics(std::vector<std::string> labels)
    : labels_(std::move(labels)), counts_(new PathCounts[labels_.size()]) {}

double RequestMetrics::BucketTop(std::size_t bucket) {
  return std::exp2(bucket / 4.0) * 1e-6;
}

std::size_t RequestMetrics::BucketOf(std::chrono::nanoseconds latency) {
  double microseconds = static_cast<double>(latency.count()) / 1000.0;
  if (microseconds <= 1) return 0;
  auto bucket = static_cast<std::size_t>(std::ceil(std::log2(microseconds) * 4));
  return bucket < bucketCount ? bucket : bucketCount - 1;
}

void RequestMetrics::Record(std::size_t label, int status, std::chrono::nanoseconds latency) {
  PathCounts& counts = counts_[label];
  counts.requests.fetch_add(1, std::memory_order_relaxed);
  if (status >= 400) counts.errors.fetch_add(1, std::memory_order_relaxed);
  counts.latencyNanoseconds.fetch_add(static_cast<std::uint64_t>(latency.count()), std::memory_order_relaxed);
  counts.buckets[BucketOf(latency)].fetch_add(1, std::memory_order_relaxed);
}

std::string RequestMetrics::Render(std::size_t connectionsOpen) const {
  std::string text;
  auto line = [&](const std::string& name, std::size_t label, const std::string& extra,
                  const std::string& value) {
    text += name + "{path=\"" + labels_[label] + "\"" + extra + "} " + value + "\n";
  };
  text += "# HELP dashra_score_requests_total Requests answered, by path.\n";
  text += "# TYPE dashra_score_requests_total counter\n";
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    line("dashra_score_requests_total", i, "",
         std::to_string(counts_[i].requests.load(std::memory_order_relaxed)));
  }
  text += "# HELP dashra_score_errors_total Requests answered with a status of 400 or above, by path.\n";
  text += "# TYPE dashra_score_errors_total counter\n";
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    line("dashra_score_errors_total", i, "",
         std::to_string(counts_[i].errors.load(std::memory_order_relaxed)));
  }
  text +=
      "# HELP dashra_score_request_duration_seconds Time from a request's headers to its answer, by path.\n";
  text += "# TYPE dashra_score_request_duration_seconds summary\n";
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    std::array<std::uint64_t, bucketCount> buckets{};
    std::uint64_t total = 0;
    for (std::size_t b = 0; b < bucketCount; ++b) {
      buckets[b] = counts_[i].buckets[b].load(std::memory_order_relaxed);
      total += buckets[b];
    }
    for (double quantile : quantiles) {
      double value = 0;
      std::uint64_t seen = 0;
      for (std::size_t b = 0; b < bucketCount && total > 0; ++b) {
        seen += buckets[b];
        if (static_cast<double>(seen) >= quantile * static_cast<double>(total)) {
          value = BucketTop(b);
          break;
        }
      }
      line("dashra_score_request_duration_seconds", i, ",quantile=\"" + Number(quantile) + "\"",
           total > 0 ? Number(value) : "NaN");
    }
    line("dashra_score_request_duration_seconds_sum", i, "",
         Number(static_cast<double>(counts_[i].latencyNanoseconds.load(std::memory_order_relaxed)) * 1e-9));
    line("dashra_score_request_duration_seconds_count", i, "", std::to_string(total));
  }
  text +=
      "# HELP dashra_score_requests_in_flight Requests whose headers have arrived and whose answer has "
      "not.\n";
  text += "# TYPE dashra_score_requests_in_flight gauge\n";
  text +=
      "dashra_score_requests_in_flight " + std::to_string(inFlight_.load(std::memory_order_relaxed)) + "\n";
  text += "# HELP dashra_score_connections_open Client connections open.\n";
  text += "# TYPE dashra_score_connections_open gauge\n";
  text += "dashra_score_connections_open " + std::to_string(connectionsOpen) + "\n";
  return text;
}

}  // namespace dashra::score
