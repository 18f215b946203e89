#pragma once

namespace dashra {

// The game state held in Modules::statusGame.
enum class StatusGame : int {
  menu = 0,         // main screen, no run
  start = 1,        // start sequence: hero and chaser move into place
  play = 2,         // normal running
  pause = 3,        // declared, never entered: pausing stops the time scale instead
  flyScene = 4,     // hanging under a balloon
  over = 5,         // crashed or fell out; waiting for the continue box
  bonusEffect = 6,  // the bonus road sequence
  stop = 7,         // an online race ended for this player
};

}  // namespace dashra
