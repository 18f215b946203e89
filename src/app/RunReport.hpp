#pragma once
// The JSON report written at the end of a headless run (--report FILE): the profile values as the
// hub holds them (by hub field name), the launch counter, the date the daily roll-over used, the
// device identifier and the frames run; how the runs went (how many started, seconds of play, the
// seconds of play before the first crash) and the first stall the progress watchdog found.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/StatusGame.hpp"

namespace dashra {

struct RunReport {
  long long framesRun = 0;
  std::string today;  // YYYY-MM-DD of the local clock at start-up
  // Why the run ended: "frames" (the frames asked for, or the replay's, were run), "window closed",
  // "quit" (the settings box's quit button), "terminated" (SIGTERM) or "interrupted" (SIGINT).
  std::string endReason = "frames";
  int runsStarted = 0;
  double playSeconds = 0;                   // game seconds in play, balloon ride and bonus road
  std::optional<double> firstCrashSeconds;  // playSeconds when the first run ended
  nlohmann::json stuck = nullptr;           // the first stall (RunWatchdog), null when none

  // Counts one frame of `gameSeconds` in `state`.
  void CountFrame(StatusGame state, float gameSeconds);

  nlohmann::json ToJson() const;
  // Writes the file (see WriteUserFile: a terminal or pipe is written in place); false with a
  // reason when it cannot.
  bool Write(const std::string& path, std::string& error) const;

 private:
  StatusGame lastState_ = StatusGame::menu;
};

}  // namespace dashra
