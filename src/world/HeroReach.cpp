/*
 * Answers questions of time from the sampled jump and builds a nominal jump in the same sample
 * layout.
 */
#include "world/HeroReach.hpp"

#include <algorithm>
#include <cmath>

namespace dashra {

float HeroReach::JumpFeetAt(float seconds) const {
  if (jumpFeet.empty() || seconds <= 0 || seconds >= JumpSeconds()) return 0;
  float at = seconds / jumpSampleSeconds - 1;  // sample k is taken at (k + 1) steps
  // Before the first sample the line runs from the ground: half a step in, at is -0.5 and the
  // height is half the first sample.
  if (at < 0) return jumpFeet.front() * (at + 1);
  size_t k = static_cast<size_t>(at);
  if (k + 1 >= jumpFeet.size()) return jumpFeet.back();
  float f = at - static_cast<float>(k);
  return jumpFeet[k] + (jumpFeet[k + 1] - jumpFeet[k]) * f;
}

float HeroReach::JumpFallSeconds() const {
  if (jumpFeet.empty()) return 0;
  float peak = *std::max_element(jumpFeet.begin(), jumpFeet.end());
  // Searching from the back finds the last sample at the peak. For feet 2, 5, 5, 0 the distance to
  // rend is 3, so the fall starts three steps after take-off.
  auto last = std::find(jumpFeet.rbegin(), jumpFeet.rend(), peak);  // the end of the hang
  return static_cast<float>(jumpFeet.rend() - last) * jumpSampleSeconds;
}

std::vector<float> HeroReach::ShapedJump(float seconds, float height) {
  const float step = 1.0f / 60;
  std::vector<float> feet;
  int samples = std::max(1, static_cast<int>(std::lround(seconds / step)));
  for (int k = 1; k <= samples; ++k) {
    float u = static_cast<float>(k) / samples;
    // A jump of 0.8 s has 48 samples: it rises through sample 18, hangs through 30 and is back at
    // 0 on the 48th.
    float rise = u < 0.375f ? u / 0.375f : u < 0.625f ? 1.0f : 1.0f - std::pow((u - 0.625f) / 0.375f, 2.0f);
    feet.push_back(height * rise);
  }
  return feet;
}

}  // namespace dashra
