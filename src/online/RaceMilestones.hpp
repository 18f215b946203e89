#pragma once
// The coin bonuses for race wins: three milestones (3, 10 and 30 wins) paid once each. The bonus
// depends on the highest milestone already paid, so a player who skipped one (a counter already
// at 10 without the 3-win bonus) still reaches 16000 coins in total.

namespace dashra {

struct RaceMilestone {
  int bonusCoins = 0;  // 0: nothing due
  int bonusWin = 0;    // the highest milestone paid afterwards (0 none, 1, 2, 3)
  int wins = 0;        // the milestone's number of wins, for its title (3, 10 or 30)
};

// What the win that brought totalWin (already counted) pays, given the highest milestone paid.
RaceMilestone MilestoneAfterWin(int totalWin, int bonusWin);

}  // namespace dashra
