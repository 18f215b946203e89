#pragma once
// A load client of the score server: a number of kept-alive HTTP/1.1 connections on loopback,
// one thread each, sending form posts built by a caller's function and timing every answer.
//
// Closed loop: each connection sends its next request as soon as the last is answered, which
// finds the most the server answers. Paced: the connections together send at a fixed rate, and a
// request's time counts from when it was due, not from when it could be sent, so a server that
// falls behind shows it in the latencies instead of hiding it by slowing the client down.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dashra::bench {

struct LoadResult {
  std::uint64_t answered = 0;  // with status 200 and the expected body
  std::uint64_t failed = 0;    // anything else, a broken connection included
  double seconds = 0;
  std::vector<std::int64_t> latenciesNs;  // of the answered requests, sorted

  double PerSecond() const { return seconds > 0 ? static_cast<double>(answered) / seconds : 0; }
  // The latency below which this share of the answered requests fell, in milliseconds.
  double PercentileMs(double share) const;
};

// One request of the game: a form post of this body to this path.
struct FormPost {
  std::string path;
  std::string body;
};

struct LoadPlan {
  int port = 0;
  int connections = 1;
  std::chrono::milliseconds warmUp{500};  // requests sent but not counted
  std::chrono::milliseconds measured{3000};
  double requestsPerSecond = 0;  // 0: closed loop
  // A connection's n-th request.
  std::function<FormPost(int connection, std::uint64_t n)> next;
  // The body of a good answer; empty accepts any body with status 200.
  std::string expectedAnswer;
};

LoadResult RunLoad(const LoadPlan& plan);

}  // namespace dashra::bench
