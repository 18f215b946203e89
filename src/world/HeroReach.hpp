#pragma once

#include <vector>

namespace dashra {

// What the hero can do, as the fairness check of the catalogue judges the track by it. The game
// measures its hero's motion (HeroReachProbe); the catalogue gives the two allowances
// (stepHeight, reactionSeconds). The defaults are a nominal hero, for catalogues checked on their
// own. Distances follow from the times at the highest game speed.
struct HeroReach {
  float laneChangeSeconds = 0.2f;  // one lane to the next
  // The plain jump as it is flown: the feet's height above the take-off point, one sample every
  // jumpSampleSeconds after take-off; the last sample is the landing.
  std::vector<float> jumpFeet = ShapedJump(0.8f, 5.0f);
  float jumpSampleSeconds = 1.0f / 60;
  float rollSeconds = 0.7f;       // how long a roll keeps the hero low
  float heroHeight = 2.0f;        // standing collision height, units
  float rollHeight = 1.0f;        // rolling collision height, units
  float heroHalfWidth = 0.5f;     // half the collision width, units
  float stepHeight = 0.6f;        // highest step the hero runs up (ramps are stairs of low boxes)
  float reactionSeconds = 0.15f;  // spacing kept before each action

  float JumpSeconds() const { return static_cast<float>(jumpFeet.size()) * jumpSampleSeconds; }
  // The feet's height above the take-off point `seconds` after take-off (between samples, on the
  // straight line; 0 outside the jump).
  float JumpFeetAt(float seconds) const;
  // When the feet leave their highest point (the end of the hang): from then on the hero comes
  // down and lands on a top it meets.
  float JumpFallSeconds() const;
  // A jump that rises for its first 3/8, hangs, and falls over its last 3/8.
  static std::vector<float> ShapedJump(float seconds, float height);
};

}  // namespace dashra
