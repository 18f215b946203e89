#pragma once

namespace dashra {

// What the hero can do, as the fairness check of the catalogue assumes it (the hero's tuning).
// Distances follow from these times at the highest game speed.
struct HeroReach {
  float laneChangeSeconds = 0.2f;  // one lane to the next
  float jumpSeconds = 0.8f;        // air time of a plain jump
  float jumpHeight = 5.0f;         // rise of a plain jump, units
  float rollSeconds = 0.7f;        // how long a roll keeps the hero low
  float heroHeight = 2.0f;         // standing collision height, units (a roll halves it)
  float heroHalfWidth = 0.5f;      // half the collision width, units
  float stepHeight = 0.6f;         // highest step the hero runs up (ramps are stairs of low boxes)
  float reactionSeconds = 0.15f;   // spacing kept before each action
};

}  // namespace dashra
