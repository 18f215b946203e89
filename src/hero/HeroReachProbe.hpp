#pragma once
// What the hero can do, measured from its template through its own motion: a copy runs in a bare
// scene (a flat floor and nothing else) at a given game speed, jumps, changes lane and rolls,
// frame by frame at 60 frames per second. The fairness check of the catalogue judges the track
// by these figures rather than by assumed ones. The game's shared state (hub, clocks, random
// source, hero hooks) is left as it was found.

#include <string>
#include <vector>

#include "world/HeroReach.hpp"

namespace dashra {

class Node;

class HeroReachProbe {
 public:
  // Fills the measured fields of `reach` (jump, lane change, roll, body size). False, with lines
  // naming `where`, when the template has no hero behaviour or shape, or a move never ends.
  static bool Measure(const Node& heroTemplate, float gameSpeed, const std::string& where, HeroReach& reach,
                      std::vector<std::string>& errors);
};

}  // namespace dashra
