#pragma once
// The command line of dashra-score-server.

#include <optional>
#include <string>
#include <vector>

#include "ScoreStore.hpp"

namespace dashra::score {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8787;  // 0: the system picks a free port
  std::string database;
  std::string schedule;
  std::string storeUrl;
  // The server's address as players reach it, for the flag addresses on the world board; empty:
  // http://host:port as bound.
  std::string publicUrl;
  int threads = 64;
  // Connections open at once (idle, sending or answered); beyond, a new one is answered 503.
  int maxConnections = 20000;
  // A request must arrive whole within this of its first byte.
  int requestTimeoutMs = 10000;
  double ratePerSecond = 10;
  double rateBurst = 30;
  StoreOptions store;
  bool help = false;

  static const char* Usage();
  // nullopt, with one line per problem in `errors`, when the command line is wrong.
  static std::optional<ServerOptions> Parse(const std::vector<std::string>& arguments,
                                            std::vector<std::string>& errors);
};

// An address the server may send players to: http:// or https:// and no spaces or control characters.
bool IsWebAddress(const std::string& address);

}  // namespace dashra::score
