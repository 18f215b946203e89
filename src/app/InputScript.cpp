/*
 * Turns script text into a list of input events, each tied to a frame number. Parse reads line by
 * line, expands the shorthands tap and swipe into plain pointer events, and sorts the result,
 * because GameSession::Frame walks the list from front to back. The first bad line ends the parse
 * with no events at all. Load adds the file reading and puts the path in front of parse errors.
 */
#include "app/InputScript.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/services/FileUtil.hpp"

namespace dashra {

namespace {
// Far more than any script written by hand or by a tool; keeps --script /dev/zero from filling
// the memory.
constexpr std::size_t maxFileBytes = std::size_t{16} << 20;

// Used in both directions, by KeyByName and KeyName, so each name and each key should appear once;
// the first match wins.
const std::pair<const char*, KeyCode> kKeys[] = {
    {"left", KeyCode::leftArrow},
    {"right", KeyCode::rightArrow},
    {"up", KeyCode::upArrow},
    {"down", KeyCode::downArrow},
    {"a", KeyCode::a},
    {"d", KeyCode::d},
    {"w", KeyCode::w},
    {"s", KeyCode::s},
    {"space", KeyCode::space},
    {"escape", KeyCode::escape},
    {"c", KeyCode::c},
    {"enter", KeyCode::enter},
    {"backspace", KeyCode::backspace},
    {"f3", KeyCode::f3},
    {"f11", KeyCode::f11},
};
}  // namespace

std::optional<KeyCode> InputScript::KeyByName(const std::string& name) {
  for (auto& [n, k] : kKeys)
    if (name == n) return k;
  return std::nullopt;
}

std::string InputScript::KeyName(KeyCode key) {
  for (auto& [n, k] : kKeys)
    if (key == k) return n;
  // This word is not in the table, so it cannot be read back by KeyByName.
  return "none";
}

std::optional<std::vector<TimedInput>> InputScript::Parse(const std::string& text, int width, int height,
                                                          std::string& error) {
  std::vector<TimedInput> events;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // The comment is cut before anything is parsed, so it may follow an event on the same line.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    double seconds;
    std::string verb;
    // No number at the start is fine only for a blank line. Counting \r as blank lets files with
    // Windows line ends through.
    if (!(words >> seconds)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      error = "line " + std::to_string(number) + ": expected a time in seconds";
      return std::nullopt;
    }
    // The upper limit keeps the frame number small: 1e7 seconds is 6e8 frames, far inside long
    // long. The verb is read last, so it is touched only when the time is valid.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e7 || !(words >> verb)) {
      error = "line " + std::to_string(number) + ": expected '<seconds> <event> ...'";
      return std::nullopt;
    }
    // Rounds to the nearest frame: 1.51 s is 90.6 and becomes frame 91.
    long long frame = std::llround(seconds * 60.0);
    auto bad = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
      float x, y;
      if (!(words >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) return bad(verb + " needs x and y");
      Vector2 p{x, y};
      if (verb == "down") events.push_back({frame, InputEvent::PointerDown(p)});
      if (verb == "move") events.push_back({frame, InputEvent::PointerMove(p)});
      if (verb == "up") events.push_back({frame, InputEvent::PointerUp(p)});
      if (verb == "tap") {
        // Press and release fall on different frames, so the game sees the pointer held for one
        // frame.
        events.push_back({frame, InputEvent::PointerDown(p)});
        events.push_back({frame + 1, InputEvent::PointerUp(p)});
      }
    } else if (verb == "key" || verb == "keyup") {
      std::string name;
      // A missing word leaves the name empty, which is then refused as an unknown key.
      words >> name;
      std::optional<KeyCode> key = KeyByName(name);
      if (!key) return bad("unknown key '" + name + "'");
      events.push_back({frame, verb == "key" ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key)});
    } else if (verb == "swipe") {
      std::string direction;
      words >> direction;
      // On a 480 by 800 screen "swipe left" presses at (240, 400), moves to (140, 400) and (40,
      // 400), and lifts there on the fourth frame. Up is positive y.
      Vector2 start{width * 0.5f, height * 0.5f};
      Vector2 step;
      if (direction == "left")
        step = {-100, 0};
      else if (direction == "right")
        step = {100, 0};
      else if (direction == "up")
        step = {0, 100};
      else if (direction == "down")
        step = {0, -100};
      else
        return bad("swipe needs left, right, up or down");
      events.push_back({frame, InputEvent::PointerDown(start)});
      events.push_back({frame + 1, InputEvent::PointerMove(start + step)});
      events.push_back({frame + 2, InputEvent::PointerMove(start + step * 2)});
      events.push_back({frame + 3, InputEvent::PointerUp(start + step * 2)});
    } else {
      return bad("unknown event '" + verb + "'");
    }
    // Checked after the events were added, which does no harm as an error discards the whole list.
    if (std::string extra; words >> extra)
      return bad("unexpected '" + extra + "' after the " + verb + " event");
  }
  // Shorthands reach into later frames, so file order is not frame order. "1 swipe left" fills
  // frames 60 to 63 and "1.02 key c" lands on 61, between them. The stable sort keeps script order
  // within a frame, so a press stays ahead of its release.
  std::stable_sort(events.begin(), events.end(),
                   [](const TimedInput& a, const TimedInput& b) { return a.frame < b.frame; });
  return events;
}

std::optional<std::vector<TimedInput>> InputScript::Load(const std::string& path, int width, int height,
                                                         std::string& error) {
  std::optional<std::string> text = ReadWholeFile(path, maxFileBytes, &error);
  if (!text) return std::nullopt;
  auto events = Parse(*text, width, height, error);
  if (!events) error = path + ": " + error;
  return events;
}

}  // namespace dashra
