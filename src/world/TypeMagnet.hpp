#pragma once

namespace dashra {

// Which power-up a coin-gathering field belongs to.
enum class TypeMagnet : int {
  magnet = 0,      // pulls every visible coin in reach
  sneaker = 1,     // gathers only the coins the hero has just passed over
  hoverboard = 2,  // the same, while neither magnet nor sneakers are on
};

}  // namespace dashra
