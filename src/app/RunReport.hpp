#pragma once
// The JSON report written at the end of a headless run (--report FILE): the profile values as the
// hub holds them (by hub field name), the launch counter, the date the daily roll-over used, the
// device identifier and the frames run; how the runs went (how many started, seconds of play, the
// seconds of play before the first crash) and the first stall the progress watchdog found.

#include <optional>
#include <string>
#include <vector>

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
  // What the launch went through, counted as the hub's state changes: the scene the track runs
  // through changing, balloon rides and bonus roads begun, continues taken, races begun, coins
  // spent in the shop or on the hero screen (a purchase: a frame off the run in which the coins went down).
  int sceneChanges = 0, balloonRides = 0, bonusRoads = 0, continues = 0, racesStarted = 0, purchases = 0;
  // Once a minute of game time: the scene's live components (the world's object count) and, when
  // sampleMemory is set, the process's resident memory (which no replay reproduces), so a long run
  // shows whether either grows.
  struct Sample {
    double gameSeconds;
    std::size_t components;
    long long residentKiB;
  };
  std::vector<Sample> samples;
  bool sampleMemory = false;

  // Counts one frame of `gameSeconds` in `state`.
  void CountFrame(StatusGame state, float gameSeconds);
  // Counts a frame of `frameSeconds` and takes a sample on the first frame and then whenever a
  // whole minute of game time has passed since the last sample.
  void SampleEveryMinute(float frameSeconds, std::size_t components);

  nlohmann::json ToJson() const;
  // Writes the file (see WriteUserFile: a terminal or pipe is written in place); false with a
  // reason when it cannot.
  bool Write(const std::string& path, std::string& error) const;

 private:
  StatusGame lastState_ = StatusGame::menu;
  int lastTerrain_ = -1, lastContinues_ = 0, lastCoins_ = 0;
  bool lastRacing_ = false;
  double gameSeconds_ = 0;
};

}  // namespace dashra
