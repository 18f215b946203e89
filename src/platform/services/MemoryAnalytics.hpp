#pragma once
// The analytics stand-in of headless runs (tests, bots, replays): it writes nothing and keeps the
// reports in memory, in the same JSON shape as the file's lines without the time.

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsService.hpp"

namespace dashra {

class MemoryAnalytics : public AnalyticsService {
 public:
  void LogScreen(const std::string& name) override {
    reports.push_back({{"type", "screen"}, {"name", name}});
  }
  void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                long long value) override {
    reports.push_back(
        {{"type", "event"}, {"category", category}, {"action", action}, {"label", label}, {"value", value}});
  }

  std::vector<nlohmann::json> reports;
};

}  // namespace dashra
