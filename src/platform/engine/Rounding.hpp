#pragma once
// The one rounding rule of the game: to the nearest integer, an exact half to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). Used wherever a value is "rounded".

#include <cmath>

namespace dashra {

inline double RoundHalfEven(double value) {
  return std::nearbyint(value);
}  // FE_TONEAREST is the default mode

inline long long RoundToInt(double value) {
  return static_cast<long long>(RoundHalfEven(value));
}

}  // namespace dashra
