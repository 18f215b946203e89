/*
 * Formats log lines and writes them to standard error. Request and Event each put the UTC time in
 * front and pass the whole line to WriteLine, which drops it while the shared quiet flag is set.
 * No lock is held; the flag is atomic, so threads may log while another changes it.
 */
#include "ServerLog.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace dashra::score {

namespace {

std::atomic<bool> quietLog{false};

// UTC with milliseconds, e.g. 2025-01-31T12:00:00.123Z.
std::string Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // gmtime_r fills this local struct, so threads share no buffer as they would with gmtime.
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                static_cast<int>(milliseconds));
  return text;
}

void WriteLine(std::string line) {
  if (quietLog.load(std::memory_order_relaxed)) return;
  line.push_back('\n');
  std::size_t written = 0;
  // write() may take only part of the line; the loop then goes on from the first unwritten byte.
  while (written < line.size()) {
    ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
    if (count <= 0) return;  // nowhere to log to; the server goes on
    written += static_cast<std::size_t>(count);
  }
}

}  // namespace

std::string ServerLog::Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    // Space and backslash are escaped too: a space would split a field of the request line, and a
    // bare backslash could pass for an escape. A newline becomes \x0A.
    if (byte >= 0x21 && byte < 0x7F && byte != '\\') {
      escaped.push_back(c);
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      escaped += code;
    }
  }
  return escaped;
}

void ServerLog::Request(std::string_view address, std::string_view method, std::string_view path, int status,
                        std::size_t bytes, std::chrono::nanoseconds latency, std::string_view refusal) {
  char seconds[32];
  // 1,500,000 ns is written as 0.001500.
  std::snprintf(seconds, sizeof seconds, "%.6f", static_cast<double>(latency.count()) * 1e-9);
  std::string line = Now() + " " + Escaped(address) + " " + Escaped(method) + " " + Escaped(path) + " " +
                     std::to_string(status) + " " + std::to_string(bytes) + " " + seconds;
  if (!refusal.empty()) line += " refused: " + std::string(refusal);
  WriteLine(std::move(line));
}

void ServerLog::Event(std::string_view message) {
  WriteLine(Now() + " " + std::string(message));
}

void ServerLog::SetQuiet(bool quiet) {
  quietLog.store(quiet, std::memory_order_relaxed);
}

}  // namespace dashra::score
