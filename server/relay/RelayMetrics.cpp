/*
 * Writes the counters out as text: a local table pairs each exported name and type with the
 * present value of its field, and one loop turns each entry into two lines. A new counter shows up
 * in the output only once it has a row here.
 */
#include "RelayMetrics.hpp"

namespace dashra::relay {

std::string RelayMetrics::Render() const {
  struct Line {
    const char* name;
    const char* type;
    std::uint64_t value;
  };
  const Line lines[] = {
      {"dashra_relay_peers", "gauge", peers},
      {"dashra_relay_rooms", "gauge", rooms},
      {"dashra_relay_rooms_waiting", "gauge", roomsWaiting},
      {"dashra_relay_peers_admitted_total", "counter", peersAdmitted},
      {"dashra_relay_peers_refused_total", "counter", peersRefused},
      {"dashra_relay_peers_disconnected_bad_packets_total", "counter", peersDisconnectedBadPackets},
      {"dashra_relay_packets_in_total", "counter", packetsIn},
      {"dashra_relay_bytes_in_total", "counter", bytesIn},
      {"dashra_relay_packets_out_total", "counter", packetsOut},
      {"dashra_relay_bytes_out_total", "counter", bytesOut},
      {"dashra_relay_rpcs_routed_total", "counter", rpcsRouted},
      {"dashra_relay_frames_routed_total", "counter", framesRouted},
      {"dashra_relay_objects_instantiated_total", "counter", objectsInstantiated},
      {"dashra_relay_packets_malformed_total", "counter", packetsMalformed},
      {"dashra_relay_packets_over_rate_total", "counter", packetsOverRate},
      {"dashra_relay_packets_ignored_total", "counter", packetsIgnored},
  };
  std::string text;
  for (const Line& line : lines) {
    // With peers at 3, the first entry gives "# TYPE dashra_relay_peers gauge" and then
    // "dashra_relay_peers 3". The std::string at the front is needed because a literal and a char
    // pointer cannot be added.
    text += std::string("# TYPE ") + line.name + " " + line.type + "\n" + line.name + " " +
            std::to_string(line.value) + "\n";
  }
  return text;
}

}  // namespace dashra::relay
