#pragma once
// The analytics service as the game sees it: screens reached and events, by name. Reports are
// fire-and-forget; a service that cannot keep one drops it without troubling the game.

#include <string>

namespace dashra {

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void LogScreen(const std::string& name) = 0;
  virtual void LogEvent(const std::string& category, const std::string& action, const std::string& label,
                        long long value) = 0;
};

}  // namespace dashra
