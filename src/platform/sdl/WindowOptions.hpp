#pragma once
// How the desktop window opens. `--size WxH` on the command line maps to width and height.

#include <string>
#include <string_view>

namespace dashra {

struct WindowOptions {
  int width = 540;  // portrait phone shape by default
  int height = 960;
  std::string title = "Velmor & Quix Dashra: Endless Run";
  bool fullscreen = false;
  bool vsync = true;  // benchmarks switch it off to measure the real frame cost
  bool resizable = true;

  // "540x960" (also with 'X'); sides 64..8192. False (and nothing changed) on anything else.
  static bool ParseSize(std::string_view text, int& width, int& height);
};

}  // namespace dashra
