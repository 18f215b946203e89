#include "platform/engine/Random.hpp"

namespace dashra {

std::uint64_t Random::seed_ = 1;

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(seed_);
  return engine;
}

void Random::Seed(std::uint64_t seed) {
  seed_ = seed;
  Engine().seed(seed);
}

std::uint64_t Random::CurrentSeed() {
  return seed_;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Own mapping rather than std::uniform_int_distribution so results are identical across
  // standard libraries (replays must reproduce).
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  std::uint64_t r = Engine()() % span;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  std::uint64_t bits = Engine()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

}  // namespace dashra
