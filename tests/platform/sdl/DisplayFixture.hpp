#pragma once
// Tests that draw: one real window per test program on a display (a private Xvfb when none is
// set), with Mesa's software renderer. Skips only when no display can be started at all.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Texture.hpp"
#include "platform/sdl/Window.hpp"
#include "support/VirtualDisplay.hpp"

namespace dashra::testing {

class DisplayFixture : public ::testing::Test {
 public:
  // RGBA of a pixel of a capture, x from the left, y from the top.
  static const std::uint8_t* Pixel(const Texture& t, int x, int y) {
    return &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
  }

 protected:
  // Opens (once per program) a 540 x 960 window; sets `skip_` when impossible.
  void SetUp() override;
  static Window* window();
};

// True when every channel is within `tolerance` of the expected 0..255 value.
bool Near(const std::uint8_t* rgba, int r, int g, int b, int tolerance);

}  // namespace dashra::testing
