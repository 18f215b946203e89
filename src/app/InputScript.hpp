#pragma once
// Timed input for headless runs (--script FILE). One event per line, '#' starts a comment:
//
//   <seconds> down <x> <y>     finger / mouse button down at screen pixel (x, y), origin bottom-left
//   <seconds> move <x> <y>     pointer moves
//   <seconds> up <x> <y>       finger lifted
//   <seconds> key <name>       key pressed (left right up down a d w s space escape c enter)
//   <seconds> keyup <name>     key released
//   <seconds> swipe <dir>      shorthand: down at the screen centre, a 200-pixel move left, right,
//                              up or down over the next two frames, then up
//   <seconds> tap <x> <y>      shorthand: down and up at (x, y) one frame apart
//
// Seconds count game frames from the start of the main scene at 60 frames per second; an event
// at t is applied at the start of frame round(t * 60).

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Input.hpp"

namespace dashra {

struct TimedInput {
  long long frame;
  InputEvent event;
};

class InputScript {
 public:
  // Events sorted by frame (stable for one frame); nullopt with "line N: ..." on a bad line (an
  // unknown event or key, a missing or extra word).
  static std::optional<std::vector<TimedInput>> Parse(const std::string& text, int screenWidth,
                                                      int screenHeight, std::string& error);
  // Parse of a file of at most 16 MiB; the error starts with the path.
  static std::optional<std::vector<TimedInput>> Load(const std::string& path, int screenWidth,
                                                     int screenHeight, std::string& error);
  static std::optional<KeyCode> KeyByName(const std::string& name);
  static std::string KeyName(KeyCode key);
};

}  // namespace dashra
