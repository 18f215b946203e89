#pragma once
// The server's log on standard error: one line per request and one per event worth knowing
// (start, stop, database trouble). Each line is written by one write() call, so lines from
// request threads never interleave. Text from clients is escaped, so it cannot forge lines.

#include <chrono>
#include <string>
#include <string_view>

namespace dashra::score {

class ServerLog {
 public:
  // time address method path status bytes seconds [why refused]
  static void Request(std::string_view address, std::string_view method, std::string_view path, int status,
                      std::size_t bytes, std::chrono::nanoseconds latency, std::string_view refusal);
  static void Event(std::string_view message);
  // Nothing is written while quiet (the fuzz targets: a line per packet would only slow them).
  static void SetQuiet(bool quiet);

  // Printable ASCII stays; every other byte becomes \xHH.
  static std::string Escaped(std::string_view text);
};

}  // namespace dashra::score
