#pragma once
// Whether a segment can be run through at the highest game speed: from each lane the hero may
// enter in, some sequence of running, jumping, rolling and lane changes reaches the segment's end
// without touching an obstacle. Obstacle parts are the boxes of BarrierInformation parts; ramps
// are stairs of low neverFall boxes; oncoming obstacles are met earlier, in proportion to their
// speed.
//
// Every obstacle that may give way to its substitute (or stay away) is a choice made afresh on each
// reuse, and every combination of choices must leave a way through. The search is exact without
// trying each combination: the choices not yet fixed stand in for all their outcomes at once (the
// union of their boxes, which is never easier than any one outcome as long as none of them offers
// a top to run on); only when that fails is one choice fixed and each of its outcomes searched.

#include <string>
#include <vector>

#include "world/HeroReach.hpp"

namespace dashra {

class TerrainInformation;

class FairnessCheck {
 public:
  FairnessCheck(const HeroReach& reach, float topSpeed, float gameSpeed)
      : reach_(reach), topSpeed_(topSpeed), gameSpeed_(gameSpeed) {}

  // Problems of one segment whose lists have been collected (GetStart); each names the segment's
  // code, the entry lane, the combination of choices and where the way ends.
  std::vector<std::string> Check(TerrainInformation& segment) const;

  static constexpr float cell = 0.5f;       // units of track per step of the search
  static constexpr float laneWidth = 5.0f;  // lanes at x = -5, 0, 5
  // Searches allowed per segment and entry lane before the segment is refused as too entangled to
  // judge (its choices keep interfering with each other).
  static constexpr int maxSearches = 4096;

 private:
  HeroReach reach_;
  float topSpeed_;   // units per second at the highest game speed
  float gameSpeed_;  // that game speed (oncoming obstacles drive speedMove × it per fixed step)
};

}  // namespace dashra
