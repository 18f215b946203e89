#pragma once
// Analytics kept on the player's own machine: one JSON object per line appended to a file in the
// profile folder (analytics.jsonl), each with the local time, "screen" or "event" and its fields:
//
//   {"time":"2026-12-23T10:00:00","type":"screen","name":"Over Game"}
//   {"time":"2026-12-23T10:00:05","type":"event","category":"buttonKey","action":"nhan key
//   bonus","label":"btnkey","value":1}
//
// The file is held to a size cap: a line that would take it past the cap first moves the file to
// analytics.1.jsonl (replacing the one before), then starts a new file with that line. So the
// newest lines are always kept (between the cap and twice the cap of them on disk) and the line
// being written is never dropped, even one longer than the cap. Each line goes to the file in one
// append, so a killed game leaves no half line behind another.

#include <string>

#include "platform/services/AnalyticsService.hpp"

namespace dashra {

class Clock;

class JsonLinesAnalytics : public AnalyticsService {
 public:
  // path: the current file; clock: the local time written on each line (must outlive this).
  JsonLinesAnalytics(std::string path, long long maxBytes, const Clock& clock);

  void LogScreen(const std::string& name) override;
  void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                long long value) override;

  // The older file the current one is moved to at the cap.
  std::string RotatedPath() const;

 private:
  void Append(std::string line);

  std::string path_;
  long long maxBytes_;
  const Clock& clock_;
};

}  // namespace dashra
