#pragma once
// Races on a relay as the games run them: pairs of the game's own realtime client in rooms of their
// own, each player streaming a view frame the size of a small JPEG ten times a second to the other,
// polled by a few threads of this process as many games would poll them. Measured: the age of
// every delivered frame, the share of frames delivered and the relay's CPU use.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/EnetRealtimeClient.hpp"

namespace dashra::bench {

using Clients = std::vector<std::unique_ptr<EnetRealtimeClient>>;

constexpr std::size_t raceFrameBytes = 2500;

struct RaceFigures {
  bool started = false;  // every pair got into its room
  double seconds = 0;    // measured
  std::uint64_t sent = 0;
  std::uint64_t delivered = 0;
  double p50Ms = 0, p99Ms = 0, oldestMs = 0;  // frame ages
  double relayCpu = 0;                        // share of one core

  double DeliveredShare() const {
    return sent ? static_cast<double>(delivered) / static_cast<double>(sent) : 0;
  }
};

double Percentile(std::vector<double> values, double fraction);
// Polls the clients until `done` holds; false after 60 s.
bool PollUntil(Clients& clients, const std::function<bool()>& done);
// Connects the clients and puts each pair in a room of its own; false when that fails.
bool Pair(Clients& clients, const std::string& address);
// `races` races on the relay at `address` (its process `relayPid`), measured for `measured` once
// every stream runs.
RaceFigures RunRaces(const std::string& address, pid_t relayPid, int races, std::chrono::seconds measured);

}  // namespace dashra::bench
