/*
 * Turns the command line into a ServerOptions value, starting from the defaults in the struct.
 * Parse walks the arguments once, taking a name and then its value, and collects every problem it
 * meets in the caller's list instead of stopping at the first. Checks that involve the options as
 * a whole, such as required ones, come after the walk, so the order of the options does not matter
 * to them.
 */
#include "ServerOptions.hpp"

#include "OptionValues.hpp"
#include "TextChecks.hpp"

namespace dashra::score {

// The defaults are written out here as plain text; a change to one in ServerOptions must be
// repeated here.
const char* ServerOptions::Usage() {
  return "Usage: dashra-score-server --database DB --schedule FILE --store-url URL [options]\n"
         "\n"
         "The score server of Velmor & Quix Dashra: score posts, the world, country and race boards,\n"
         "the mission and challenge of each day, the store redirect and the country flags.\n"
         "\n"
         "  --database DB        a SQLite file (created if missing), or a PostgreSQL address\n"
         "                       postgresql://user@host:port/database (give the password in\n"
         "                       PGPASSWORD or a password file, not in the address)\n"
         "  --schedule FILE      the missions and challenges by date (JSON; see the README)\n"
         "  --store-url URL      the game's store page, where ChangeLink.php?index=0 redirects\n"
         "  --listen HOST:PORT   where to listen (default 127.0.0.1:8787); port 0 picks a free port.\n"
         "                       The first line of standard output is \"listening on HOST:PORT\".\n"
         "  --public-url URL     the server's address as players reach it, used in the flag\n"
         "                       addresses of the world board (default http://HOST:PORT as bound;\n"
         "                       needed when listening on all addresses)\n"
         "  --threads N          requests served at once (default 64)\n"
         "  --max-connections N  connections open at once, idle or not (default 20000, fewer\n"
         "                       when the process may not open that many files); beyond, a new\n"
         "                       one is answered 503\n"
         "  --request-timeout S  seconds a request may take to arrive whole (default 10); a\n"
         "                       slower one is answered 408 and its connection closed\n"
         "  --db-connections N   PostgreSQL connections of this process (default 16)\n"
         "  --rate N             requests per second per client address on the game's paths\n"
         "                       (default 10; 0 turns the limit off)\n"
         "  --burst N            requests at once per client address (default 30)\n"
         "  --durability MODE    SQLite only: process-crash (default) keeps every answered post\n"
         "                       when the server is killed; power-loss also across a power cut,\n"
         "                       at the cost of a disk flush per post\n"
         "  --help               this text\n";
}

bool IsWebAddress(const std::string& address) {
  bool scheme = (address.starts_with("http://") && address.size() > 7) ||
                (address.starts_with("https://") && address.size() > 8);
  return scheme && IsValidUtf8(address) && !HasControlCharacter(address) &&
         address.find(' ') == std::string::npos;
}

std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& arguments,
                                                  std::vector<std::string>& errors) {
  ServerOptions options;
  // The caller's list may already hold entries; only those added from here on make the parse fail.
  const std::size_t errorsBefore = errors.size();
  auto number = [&](const std::string& name, const std::string& text, double least, double most,
                    double& value) {
    if (auto error = ParseNumber(name, text, least, most, value)) errors.push_back(*error);
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Help takes no value, so it is handled before the check for one. The walk goes on, but later
    // errors no longer matter.
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    // Reached only by the last argument. The value is missing even if the option itself is
    // unknown, as the name is not looked up yet.
    if (i + 1 >= arguments.size()) {
      errors.push_back(name.starts_with("--") ? name + ": a value is missing"
                                              : "unknown argument \"" + name + "\"");
      continue;
    }
    // The next argument is consumed whatever it looks like, so "--database --help" names a
    // database "--help". An unknown option takes its value along too, which keeps that value from
    // being reported as a second error. A repeated option overwrites the earlier value.
    const std::string& value = arguments[++i];
    double parsed = 0;
    if (name == "--listen") {
      if (auto error = ParseListen(value, options.host, options.port)) errors.push_back(*error);
    } else if (name == "--database") {
      options.database = value;
    } else if (name == "--schedule") {
      options.schedule = value;
    } else if (name == "--store-url") {
      options.storeUrl = value;
      if (!IsWebAddress(value)) errors.push_back("--store-url: not an http:// or https:// address");
    } else if (name == "--public-url") {
      options.publicUrl = value;
      while (!options.publicUrl.empty() && options.publicUrl.back() == '/') options.publicUrl.pop_back();
      if (!IsWebAddress(options.publicUrl))
        errors.push_back("--public-url: not an http:// or https:// address");
    } else if (name == "--threads") {
      // Loaded with the current value first, so the option is unchanged if ParseNumber reports an
      // error without setting a number. The numeric options below do the same.
      parsed = options.threads;
      number(name, value, 1, 4096, parsed);
      options.threads = static_cast<int>(parsed);
    } else if (name == "--max-connections") {
      parsed = options.maxConnections;
      number(name, value, 1, 1000000, parsed);
      options.maxConnections = static_cast<int>(parsed);
    } else if (name == "--request-timeout") {
      parsed = options.requestTimeoutMs / 1000.0;
      number(name, value, 0.1, 3600, parsed);
      // Given in seconds but kept in whole milliseconds: 2.5 becomes 2500. The upper limit of 3600
      // gives 3,600,000, which fits an int.
      options.requestTimeoutMs = static_cast<int>(parsed * 1000);
    } else if (name == "--db-connections") {
      parsed = options.store.connections;
      number(name, value, 1, 1024, parsed);
      options.store.connections = static_cast<int>(parsed);
    } else if (name == "--rate") {
      parsed = options.ratePerSecond;
      // Zero is allowed here because it turns the limit off; the burst below must be at least 1.
      number(name, value, 0, 1e9, parsed);
      options.ratePerSecond = parsed;
    } else if (name == "--burst") {
      parsed = options.rateBurst;
      number(name, value, 1, 1e9, parsed);
      options.rateBurst = parsed;
    } else if (name == "--durability") {
      if (value == "process-crash") {
        options.store.durability = Durability::processCrash;
      } else if (value == "power-loss") {
        options.store.durability = Durability::powerLoss;
      } else {
        errors.push_back("--durability: \"" + value + "\" is not process-crash or power-loss");
      }
    } else {
      errors.push_back("unknown option \"" + name + "\"");
    }
  }
  // Returns before the checks below, so "--help" alone succeeds without the required options. The
  // error list may still have grown.
  if (options.help) return options;
  // An option given with an empty value counts as missing here.
  if (options.database.empty()) errors.push_back("--database is required");
  if (options.schedule.empty()) errors.push_back("--schedule is required");
  if (options.storeUrl.empty()) errors.push_back("--store-url is required");
  // The default public address is built from the host as bound, and players cannot reach a
  // wildcard address. Only these two spellings are recognised.
  bool allAddresses = options.host == "0.0.0.0" || options.host == "::";
  if (allAddresses && options.publicUrl.empty()) {
    errors.push_back("--public-url is required when listening on all addresses");
  }
  if (errors.size() != errorsBefore) return std::nullopt;
  return options;
}

}  // namespace dashra::score
