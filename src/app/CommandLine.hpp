#pragma once
// The program's command line. Parsing never exits: errors come back as text for a usage message.

#include <optional>
#include <string>
#include <vector>

#include "app/ContentFolder.hpp"
#include "platform/services/Clock.hpp"

namespace dashra {

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool checkContent = false;                       // validate content/ and exit
  bool version = false;                            // print the version and exit
  std::string contentDir = ContentFolder::Find();  // where the game's data is (--content DIR)
  std::string profile = "default";
  std::optional<long long> frames;  // run this many frames, then quit
  std::optional<double> seconds;    // or this many seconds of game frames
  std::optional<unsigned long long> seed;
  std::optional<std::string> clock;   // fixed local time "YYYY-MM-DDTHH:MM:SS" (tests, replays)
  std::string reportPath;             // JSON report at the end
  std::vector<std::string> settings;  // --set name=value, in order
  std::string scriptPath;             // timed input events (InputScript)
  std::string recordPath;             // write the run's recording here at the end
  std::string replayPath;             // replay a recording instead of playing
  bool timedemo = false;              // replay as fast as possible and print frames per second
  bool bot = false;                   // the autopilot plays
  int width = 540, height = 960;      // window size (--size WxH)
  bool sizeGiven = false;             // --size was given (it wins over the remembered size)
  std::string screenshotPath;         // write a PNG of the last frame (with --frames N)

  // Parses argv[1..]; on failure returns the reason and leaves the result partly filled.
  static std::optional<std::string> Parse(int argc, const char* const* argv, CommandLine& out);
  static std::string Usage();

  // What a run can be asked for, here and in a recording (which holds nothing a command line could
  // not have asked for).
  static constexpr long long maxFrames = 2147483647;  // 2^31 - 1: 414 days of frames at 60 per second
  static constexpr int minScreenSide = 160, maxScreenSide = 8192;  // pixels
  static constexpr int minYear = 1970, maxYear = 9999;
  static bool IsFrameCount(long long frames) { return frames >= 0 && frames <= maxFrames; }
  static bool IsScreenSize(long long width, long long height);
  // A real local time from minYear to maxYear (no 31 February).
  static bool IsClock(const LocalDateTime& time);
  // "YYYY-MM-DDTHH:MM:SS" or "YYYY-MM-DD" (midnight); nullopt unless IsClock.
  static std::optional<LocalDateTime> ParseClock(const std::string& text);
};

}  // namespace dashra
