/*
 * Prices a race win by subtracting what earlier milestones paid from a running total.
 */
#include "online/RaceMilestones.hpp"

namespace dashra {

RaceMilestone MilestoneAfterWin(int totalWin, int bonusWin) {
  // Coins of each milestone counted from nothing paid: 1000, 6000, 16000.
  constexpr int kWins[] = {0, 3, 10, 30};
  constexpr int kTotal[] = {0, 1000, 6000, 16000};
  int reached = 0;
  for (int level = 3; level >= 1; --level)
    if (totalWin >= kWins[level]) {
      reached = level;
      break;
    }
  if (reached == 0 || bonusWin >= reached) return {0, bonusWin, 0};
  // With 10 wins, bonusWin 0 pays 6000 and bonusWin 1 pays 6000 - 1000 = 5000.
  const int paid = bonusWin >= 1 && bonusWin <= 3 ? kTotal[bonusWin] : 0;
  return {kTotal[reached] - paid, reached, kWins[reached]};
}

}  // namespace dashra
