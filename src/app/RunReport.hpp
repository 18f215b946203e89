#pragma once
// The JSON report written at the end of a headless run (--report FILE): the profile values as the
// hub holds them (by hub field name), the launch counter, the date the daily roll-over used, the
// device identifier and the frames run.

#include <string>

#include <nlohmann/json.hpp>

namespace dashra {

struct RunReport {
  long long framesRun = 0;
  std::string today;  // YYYY-MM-DD of the local clock at start-up
  // Why the run ended: "frames" (the frames asked for, or the replay's, were run), "window closed",
  // "terminated" (SIGTERM) or "interrupted" (SIGINT).
  std::string endReason = "frames";

  nlohmann::json ToJson() const;
  // Writes the file (see WriteUserFile: a terminal or pipe is written in place); false with a
  // reason when it cannot.
  bool Write(const std::string& path, std::string& error) const;
};

}  // namespace dashra
