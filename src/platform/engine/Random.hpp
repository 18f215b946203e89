#pragma once
// The game's single random source. Seeded once (`--seed`), so a run is reproducible.

#include <cstdint>
#include <random>

namespace dashra {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t CurrentSeed();
  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1].
  static float Value();

  // The whole state of the source, so that a side computation (measuring content at start-up)
  // leaves the game's sequence as it found it.
  using State = std::mt19937_64;
  static State SaveState() { return Engine(); }
  static void RestoreState(const State& state) { Engine() = state; }

 private:
  static std::mt19937_64& Engine();
  static std::uint64_t seed_;
};

}  // namespace dashra
