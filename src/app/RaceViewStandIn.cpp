/*
 * Paints a simple road picture into an RGBA buffer from two live values, the distance run and the
 * hero's x position. Rows above the horizon are sky, and rows below it get a road that widens
 * towards the bottom edge. The hero's square goes on last, over the finished road. Nothing is kept
 * between calls.
 */
#include "app/RaceViewStandIn.hpp"

#include <algorithm>
#include <cmath>

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "world/FairnessCheck.hpp"

namespace dashra {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kSky{120, 180, 240}, kRoad{90, 90, 100}, kStripe{235, 235, 235}, kHero{240, 120, 30},
    kGrass{80, 170, 80};

}  // namespace

bool DrawRaceViewStandIn(int width, int height, std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return false;
  rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
  auto put = [&](int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  };
  const int horizon = height / 3;
  // Distance run, in units: the stripes move down the screen as it grows.
  const float run = static_cast<float>(Modules::scorePlayer);
  for (int y = 0; y < height; ++y) {
    if (y < horizon) {
      for (int x = 0; x < width; ++x) put(x, y, kSky);
      continue;
    }
    // The + 1 keeps depth above zero on the horizon row, because the stripe formula divides by it.
    const float depth =
        static_cast<float>(y - horizon + 1) / static_cast<float>(height - horizon);  // 0 far, 1 near
    const float half = (0.15f + 0.85f * depth) * width * 0.5f;
    const bool stripe = std::fmod(run * 0.5f + 8.0f / depth, 6.0f) < 2.0f;
    for (int x = 0; x < width; ++x) {
      const float across = (static_cast<float>(x) - width * 0.5f) / half;  // -1..1 on the road
      Rgb c = std::fabs(across) > 1 ? kGrass : kRoad;
      // The lane lines sit a third of the way out on both sides, splitting the road into three
      // equal lanes.
      if (stripe && std::fabs(across) <= 1 && std::fabs(std::fabs(across) - 1.0f / 3) < 0.04f) c = kStripe;
      put(x, y, c);
    }
  }
  const float heroX = Modules::mainCharacter ? Modules::mainCharacter->Position().x : 0;
  // One laneWidth of hero movement shifts the square by a third of the picture: at width 240 it
  // goes from 120 to 200.
  const int centre =
      static_cast<int>(std::lround(width * 0.5f + heroX / FairnessCheck::laneWidth * width / 3.0f));
  const int size = std::max(2, width / 8);
  for (int y = height - size * 2 - 2; y < height - 2; ++y)
    for (int x = centre - size / 2; x < centre + size / 2; ++x) put(x, y, kHero);
  return true;
}

}  // namespace dashra
