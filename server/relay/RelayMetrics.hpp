#pragma once
// The relay's counters, rendered in the Prometheus text format. A fleet's directory reads
// dashra_relay_peers and dashra_relay_rooms_waiting to send new players to the least-loaded
// relay. Only the relay's one thread touches them.

#include <cstdint>
#include <string>

namespace dashra::relay {

struct RelayMetrics {
  // Gauges, set by the relay before rendering.
  std::uint64_t peers = 0;  // connected and admitted
  std::uint64_t rooms = 0;
  std::uint64_t roomsWaiting = 0;  // open with space
  // Counters since start.
  std::uint64_t peersAdmitted = 0;
  // Wrong game version, the relay full, no hello in time, or an address cooling off.
  std::uint64_t peersRefused = 0;
  std::uint64_t peersDisconnectedBadPackets = 0;
  std::uint64_t packetsIn = 0;
  std::uint64_t bytesIn = 0;
  std::uint64_t packetsOut = 0;
  std::uint64_t bytesOut = 0;
  std::uint64_t rpcsRouted = 0;
  std::uint64_t framesRouted = 0;
  std::uint64_t objectsInstantiated = 0;
  std::uint64_t packetsMalformed = 0;  // dropped: bad shape, size or channel
  std::uint64_t packetsOverRate = 0;   // dropped: over the peer's message rate
  std::uint64_t packetsIgnored = 0;    // well formed but not allowed now (not in a room, not master)

  std::string Render() const;
};

}  // namespace dashra::relay
