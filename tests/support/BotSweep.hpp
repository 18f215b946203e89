#pragma once
// Many bot runs of the game at once: each seed is a `dashra --headless --bot` process of its own,
// on a throw-away profile and a fixed clock, with the progress watchdog armed as in every headless
// run. As many processes run at a time as asked; their reports are read back in seed order.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dashra {

class BotSweep {
 public:
  // The sweep of `make test` and `make bench`: kRuns seeds generated from kBase, kSeconds each.
  static constexpr unsigned long long kBase = 20261223;
  static constexpr size_t kRuns = 64;
  static constexpr double kSeconds = 15 * 60;
  struct Run {
    unsigned long long seed = 0;
    int exitCode = -1;      // -1 when the process did not exit normally
    nlohmann::json report;  // null when none was written
    std::string output;     // what the process wrote (standard output and error)
  };

  // Processes at a time: DASHRA_SWEEP_JOBS when set (make test passes its JOBS), else one per core.
  static unsigned Parallel();
  // `count` seeds generated from `base` (a fixed mix of base + i), so the list is not picked.
  static std::vector<unsigned long long> Seeds(size_t count, unsigned long long base);
  // Plays every seed for `seconds` of game frames with `program`, `parallel` processes at a time.
  // The profiles, reports and outputs go under `folder`.
  static std::vector<Run> Play(const std::string& program, const std::vector<unsigned long long>& seeds,
                               double seconds, unsigned parallel, const std::string& folder);
};

}  // namespace dashra
