#pragma once

namespace dashra {

// The hero's state, held in HeroController::statusHero.
enum class StatusHero : int {
  idle = 0,
  run = 1,
  jump = 2,
  down = 3,
  left = 4,
  right = 5,
  fall = 6,
  fallA = 7,  // crash against the front or back of an obstacle
  fallB = 8,  // crash after backing off into an obstacle, or the end of an online race
  fallC = 9,  // caught by the chaser
};

}  // namespace dashra
