/*
 * Turns the program's arguments into a CommandLine value, or into one sentence saying why they
 * cannot be used. Parse walks argv once from left to right, checks each value as it meets it and
 * writes it into the result, and only after the last argument looks at which options go together.
 * Numbers go through ParseNumber and then a range check; the range checks and ParseClock need no
 * CommandLine object, so the same limits can be applied elsewhere. A returned string means failure
 * and nullopt means success.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace dashra {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // from_chars skips no leading blanks, takes no plus sign and stops at the first character it
  // cannot use. For "12x" it reads 12 and leaves `end` at the x, so comparing `end` with the end
  // of the text is what refuses it. An empty text or a number too large for T comes back as an
  // error.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

// Both limits are inclusive for either side: 160 and 8192 pass, 159 and 8193 do not.
bool CommandLine::IsScreenSize(long long width, long long height) {
  return width >= minScreenSide && width <= maxScreenSide && height >= minScreenSide &&
         height <= maxScreenSide;
}

bool CommandLine::IsClock(const LocalDateTime& t) {
  // The day is only held to 1..31 here, whatever the month; the month's real length is left to the
  // round trip below. These ranges come first so that the calendar is only asked about plausible
  // fields. A leap second (second 60) is refused.
  if (t.year < minYear || t.year > maxYear || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 ||
      t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
    return false;
  // Refuses dates such as 31 February: the day must survive a round trip through the calendar.
  return LocalDateTime::FromSecondsSinceEpoch(t.SecondsSinceEpoch()) == t;
}

std::optional<LocalDateTime> CommandLine::ParseClock(const std::string& text) {
  LocalDateTime t;
  // Catches text after the seconds: %c matches only if a character is left, which raises the count
  // from 6 to 7.
  char tail = 0;
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                      &t.minute, &t.second, &tail);
  // Three fields are accepted only from a text of ten characters, as in "2024-05-01", and the time
  // of day then keeps its initial value. "2024-05-01T10:30" stops at five fields and is refused.
  if (n != 6 && !(n == 3 && text.size() == 10)) return std::nullopt;
  if (!IsClock(t)) return std::nullopt;
  return t;
}

std::string CommandLine::Usage() {
  // Kept in step with Parse by hand: a new option needs a branch there and a line here. The
  // defaults named here repeat the initial values of the fields in the header.
  return "usage: dashra [options]\n"
         "  --headless             run without a window or sound device (fixed 1/60 s frames)\n"
         "  --profile NAME         profile to play (default \"default\"); letters, digits, - _ .\n"
         "  --frames N             quit after N frames\n"
         "  --seconds S            quit after S seconds of frames\n"
         "  --seed N               fix the random source\n"
         "  --clock YYYY-MM-DDTHH:MM:SS  fix the local clock\n"
         "  --report FILE          write the run and profile as JSON when quitting\n"
         "  --set NAME=VALUE       override a setting of config.json (repeatable)\n"
         "  --script FILE          play timed input events from FILE (see README)\n"
         "  --bot                  let the autopilot play (through the screen and the keys)\n"
         "  --record FILE          record the run's inputs, seed, clock and starting profile\n"
         "  --replay FILE          replay a recording on a copy of its profile\n"
         "  --timedemo             with --replay: run as fast as possible, print frames per second\n"
         "  --size WxH             window size in pixels (default 540x960)\n"
         "  --screenshot FILE      write a PNG of frame N and quit (needs --frames N, not --headless)\n"
         "  --check-content        check every content file, print the problems, exit 1 if any\n"
         "  --content DIR          read the game's data from DIR instead of the one beside the program\n"
         "  --version              print the game's version\n"
         "  --help                 this text\n";
}

std::optional<std::string> CommandLine::Parse(int argc, const char* const* argv, CommandLine& out) {
  // Starts at 1 because argv[0] is the program's name. An option given twice keeps its last value,
  // except --set, which collects them all.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the argument after the option and moves `i` onto it, so the loop does not read it
    // again as an option. An engaged result is the error to return. `arg` is a copy, so the
    // message still names the option.
    auto value = [&](std::string& into) -> std::optional<std::string> {
      if (i + 1 >= argc) return arg + " needs a value";
      into = argv[++i];
      return std::nullopt;
    };
    std::string v;
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--check-content") {
      out.checkContent = true;
    } else if (arg == "--content") {
      if (auto e = value(out.contentDir)) return e;
    } else if (arg == "--profile") {
      if (auto e = value(v)) return e;
      out.profile = v;
    } else if (arg == "--frames") {
      if (auto e = value(v)) return e;
      long long n = 0;
      if (!ParseNumber(v, n) || !IsFrameCount(n))
        return "--frames needs a whole number of frames from 0 to " + std::to_string(maxFrames) + ", not '" +
               v + "'";
      // `frames` is set even for 0, so "given as 0" stays distinct from "not given", which the
      // --screenshot check below relies on.
      out.frames = n;
    } else if (arg == "--seconds") {
      if (auto e = value(v)) return e;
      // The limit is the frame limit at 60 frames a second: 2147483647 / 60 is about 35791394.1
      // seconds, and the message names the whole part, 35791394.
      double s = 0;
      // Also refuses inf and nan: they are no number of frames.
      if (!ParseNumber(v, s) || !(s >= 0 && s * 60 <= static_cast<double>(maxFrames)))
        return "--seconds needs a number of seconds from 0 to " + std::to_string(maxFrames / 60) + ", not '" +
               v + "'";
      out.seconds = s;
    } else if (arg == "--seed") {
      if (auto e = value(v)) return e;
      // Unsigned, so the full 64-bit range is open and "-1" is refused: from_chars takes a minus
      // sign only for signed types.
      unsigned long long n = 0;
      if (!ParseNumber(v, n)) return "--seed needs a whole number, not '" + v + "'";
      out.seed = n;
    } else if (arg == "--clock") {
      if (auto e = value(v)) return e;
      if (!ParseClock(v))
        return "--clock needs a local time YYYY-MM-DDTHH:MM:SS from " + std::to_string(minYear) + " to " +
               std::to_string(maxYear) + ", not '" + v + "'";
      // The text is stored, not the parsed time; ParseClock above serves only as the check.
      out.clock = v;
    } else if (arg == "--report") {
      if (auto e = value(v)) return e;
      out.reportPath = v;
    } else if (arg == "--set") {
      if (auto e = value(v)) return e;
      // Stored as given: whether it has the form NAME=VALUE is not checked here.
      out.settings.push_back(v);
    } else if (arg == "--script") {
      if (auto e = value(out.scriptPath)) return e;
    } else if (arg == "--record") {
      if (auto e = value(out.recordPath)) return e;
    } else if (arg == "--replay") {
      if (auto e = value(out.replayPath)) return e;
    } else if (arg == "--timedemo") {
      out.timedemo = true;
    } else if (arg == "--bot") {
      out.bot = true;
    } else if (arg == "--size") {
      if (auto e = value(v)) return e;
      int w = 0, h = 0;
      // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2",
      // which ParseNumber refuses. The npos test must stay first in the condition, since npos + 1
      // wraps round to 0.
      size_t x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
          !IsScreenSize(w, h))
        return "--size needs WIDTHxHEIGHT in pixels (" + std::to_string(minScreenSide) + " to " +
               std::to_string(maxScreenSide) + "), not '" + v + "'";
      out.width = w;
      out.height = h;
      out.sizeGiven = true;
    } else if (arg == "--screenshot") {
      if (auto e = value(out.screenshotPath)) return e;

    } else {
      return "unknown option '" + arg + "'";
    }
  }
  // Combinations are checked after the loop so that the order of the arguments does not matter.
  if (!out.replayPath.empty() && (!out.scriptPath.empty() || out.bot || !out.recordPath.empty()))
    return "--replay plays its recorded inputs: it cannot be combined with --script, --bot or --record";
  if (!out.scriptPath.empty() && out.bot) return "--script and --bot both play: choose one";
  if (out.timedemo && out.replayPath.empty()) return "--timedemo needs --replay FILE";
  // --seconds does not stand in for --frames here.
  if (!out.screenshotPath.empty() && (out.headless || !out.frames))
    return "--screenshot needs a window and --frames N (the frame to capture)";
  // As --screenshot refuses --headless, it can never go with --record or --replay; --timedemo
  // needs --replay and so runs headless too.
  if (!out.headless && (!out.recordPath.empty() || !out.replayPath.empty()))
    return "--record and --replay run headless: add --headless";
  return std::nullopt;
}

}  // namespace dashra
