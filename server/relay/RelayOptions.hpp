#pragma once
// The command line of dashra-relay.

#include <optional>
#include <string>
#include <vector>

#include "platform/services/RelayProtocol.hpp"

namespace dashra::relay {

struct RelayOptions {
  std::string host = "127.0.0.1";  // IPv4; 0.0.0.0 listens on all addresses
  int port = 5055;                 // UDP; 0: the system picks a free port
  std::string gameVersion{defaultGameVersion};
  int maxPeers = 2000;  // peers connected at once; more are refused
  // Messages a peer may send: `peerBurst` at once, `peerRate` a second after that. The rest are
  // dropped. A race peer sends about ten view frames and a few RPCs a second.
  double peerRate = 100;
  double peerBurst = 200;
  // Malformed packets a peer may send at once before it is disconnected; one more is forgiven
  // every second.
  double badPackets = 20;
  bool help = false;

  static const char* Usage();
  // nullopt, with one line per problem in `errors`, when the command line is wrong.
  static std::optional<RelayOptions> Parse(const std::vector<std::string>& arguments,
                                           std::vector<std::string>& errors);
};

}  // namespace dashra::relay
