/*
 * Reads the arguments in one pass from left to right into a RelayOptions that starts with its
 * defaults, so an absent option keeps its default. Numeric options go through a table of names,
 * ranges and targets, the others through branches of their own. Problems are collected rather than
 * ending the pass, and the options are returned only when the pass added none.
 */
#include "RelayOptions.hpp"

#include "OptionValues.hpp"

namespace dashra::relay {

const char* RelayOptions::Usage() {
  // The defaults and ranges in this text are typed by hand: a change to the RelayOptions fields or
  // to the table in Parse has to be made here too.
  return "Usage: dashra-relay [options]\n"
         "\n"
         "The race relay of Velmor & Quix Dashra: a lobby, rooms of two players, remote procedure\n"
         "calls and the players' streamed views, over UDP (ENet).\n"
         "\n"
         "  --listen HOST:PORT   where to listen (default 127.0.0.1:5055; IPv4); port 0 picks a\n"
         "                       free port. 0.0.0.0 listens on all addresses. The first line of\n"
         "                       standard output is \"listening on HOST:PORT\".\n"
         "  --game-version V     the game version admitted (default v1.0); others are refused\n"
         "  --max-peers N        players connected at once (default 2000, at most 4000)\n"
         "  --peer-rate N        messages per second per player (default 100)\n"
         "  --peer-burst N       messages at once per player (default 200)\n"
         "  --bad-packets N      malformed packets a player may send at once before it is\n"
         "                       disconnected; one more is forgiven each second (default 20)\n"
         "  --help               this text\n"
         "\n"
         "SIGUSR1 writes the counters to standard error; SIGTERM or SIGINT stops the relay.\n";
}

std::optional<RelayOptions> RelayOptions::Parse(const std::vector<std::string>& arguments,
                                                std::vector<std::string>& errors) {
  RelayOptions options;
  // The table below points at doubles, so the int field goes through this copy and is cast back at
  // the end, which cuts off any fraction.
  double maxPeers = options.maxPeers;
  struct Number {
    const char* name;
    double least;
    double most;
    double* value;
  };
  const Number numbers[] = {{"--max-peers", 1, 4000, &maxPeers},
                            {"--peer-rate", 0.01, 1e6, &options.peerRate},
                            {"--peer-burst", 1, 1e6, &options.peerBurst},
                            {"--bad-packets", 1, 1e6, &options.badPackets}};
  // The caller's list may already hold entries; only those added from here on make the result
  // nullopt.
  const std::size_t errorsBefore = errors.size();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") {
      // Parsing goes on, so a wrong option beside --help still gives nullopt.
      options.help = true;
      continue;
    }
    if (!name.starts_with("--")) {
      errors.push_back("unknown argument \"" + name + "\"");
      continue;
    }
    if (i + 1 >= arguments.size()) {
      errors.push_back(name + ": a value is missing");
      continue;
    }
    // Consumed before the name is looked up, so an unknown "--foo 5" gives one error and not a
    // second one for "5". It is taken whatever it looks like: "--listen --help" hands "--help" to
    // ParseListen.
    const std::string& value = arguments[++i];
    const Number* number = nullptr;
    for (const Number& candidate : numbers) {
      if (name == candidate.name) number = &candidate;
    }
    if (number) {
      if (auto error = score::ParseNumber(name, value, number->least, number->most, *number->value))
        errors.push_back(*error);
    } else if (name == "--listen") {
      if (auto error = score::ParseListen(value, options.host, options.port)) errors.push_back(*error);
    } else if (name == "--game-version") {
      options.gameVersion = value;
      if (value.empty() || value.size() > 64) errors.push_back("--game-version: 1 to 64 characters");
    } else {
      errors.push_back("unknown option \"" + name + "\"");
    }
  }
  options.maxPeers = static_cast<int>(maxPeers);
  if (errors.size() != errorsBefore) return std::nullopt;
  return options;
}

}  // namespace dashra::relay
