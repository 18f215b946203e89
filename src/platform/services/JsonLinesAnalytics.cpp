/*
 * Turns each screen view or event into one JSON object stamped with the clock's local time, and
 * adds it as a line to a file. Both log calls hand their text to Append, which measures the file
 * on disk, moves it aside when the line would pass the cap, then opens, writes and closes it for
 * that one line. No descriptor or byte count is kept between calls.
 */
#include "platform/services/JsonLinesAnalytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.hpp"
#include "platform/services/Clock.hpp"

namespace dashra {

namespace {
constexpr const char* logOrigin = "analytics";

std::string TimeText(const LocalDateTime& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buffer;
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string path, long long maxBytes, const Clock& clock)
    : path_(std::move(path)), maxBytes_(maxBytes), clock_(clock) {}

std::string JsonLinesAnalytics::RotatedPath() const {
  const std::string suffix = ".jsonl";
  // "a.jsonl" becomes "a.1.jsonl"; a path with another ending, or nothing before the suffix, just
  // gets ".1" added.
  if (path_.size() > suffix.size() && path_.compare(path_.size() - suffix.size(), suffix.size(), suffix) == 0)
    return path_.substr(0, path_.size() - suffix.size()) + ".1" + suffix;
  return path_ + ".1";
}

void JsonLinesAnalytics::LogScreen(const std::string& name) {
  nlohmann::json line = {{"time", TimeText(clock_.Now())}, {"type", "screen"}, {"name", name}};
  // Invalid UTF-8 is replaced, where the default handler would throw. Indent -1 keeps the object
  // on one line.
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::LogEvent(const std::string& category, const std::string& action,
                                  const std::string& label, long long value) {
  nlohmann::json line = {{"time", TimeText(clock_.Now())},
                         {"type", "event"},
                         {"category", category},
                         {"action", action},
                         {"label", label},
                         {"value", value}};
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::Append(std::string line) {
  line += '\n';
  struct stat info {};
  // The size on disk, not a count of our own: a file left by an earlier launch counts too.
  const long long size = ::stat(path_.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
  // With a cap of 100 and 80 bytes on disk, a 20-byte line still fits and a 21-byte one moves the
  // file.
  if (size > 0 && size + static_cast<long long>(line.size()) > maxBytes_ &&
      std::rename(path_.c_str(), RotatedPath().c_str()) != 0)
    // Could not move it aside: the line still goes into the current file, past the cap.
    LogError(logOrigin, "cannot move " + path_ + " aside: " + std::strerror(errno));
  int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    LogError(logOrigin, "cannot open " + path_ + ": " + std::strerror(errno));
    return;
  }
  const char* data = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      LogError(logOrigin, "cannot write " + path_ + ": " + std::strerror(errno));
      break;
    }
    // A short write is continued from the first byte not yet written.
    data += n;
    left -= static_cast<size_t>(n);
  }
  ::close(fd);
}

}  // namespace dashra
