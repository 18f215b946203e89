#pragma once
// The game's window as the window tests open it: the default 540 x 960, silent, and not waiting
// for the screen's refresh (frames are drawn as fast as the test runs them).

#include "platform/sdl/DesktopClient.hpp"

namespace dashra::testing {

inline DesktopOptions TestWindowOptions() {
  DesktopOptions options;
  options.sound = false;
  options.window.vsync = false;
  return options;
}

}  // namespace dashra::testing
