// The coin bonuses of race wins: each milestone once, topped up to the same total for a player
// who skipped one.

#include <gtest/gtest.h>

#include "online/RaceMilestones.hpp"

namespace dashra {
namespace {

TEST(RaceMilestones, EachMilestonePaysOnceWithWhatTheEarlierOnesLeft) {
  // `bonusWin` counts the milestones already paid, from 0 to 3; `wins` is the milestone reached by
  // this win, or 0 when nothing is due.
  struct Case {
    int totalWin, bonusWin;
    int coins, bonusAfter, wins;
  };
  // Milestones lie at 3, 10 and 30 wins. Skipped ones are added to the next payment: 10 wins with
  // none paid gives 1000 + 5000 = 6000, and 30 wins with one paid gives 5000 + 10000 = 15000.
  const Case cases[] = {
      {1, 0, 0, 0, 0},  {2, 0, 0, 0, 0},       {3, 0, 1000, 1, 3},    {4, 1, 0, 1, 0},
      {9, 1, 0, 1, 0},  {10, 1, 5000, 2, 10},  {10, 0, 6000, 2, 10},  {11, 2, 0, 2, 0},
      {29, 2, 0, 2, 0}, {30, 2, 10000, 3, 30}, {30, 1, 15000, 3, 30}, {30, 0, 16000, 3, 30},
      {31, 3, 0, 3, 0}, {100, 3, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.totalWin) + " wins, milestone " + std::to_string(c.bonusWin) + " paid");
    const RaceMilestone due = MilestoneAfterWin(c.totalWin, c.bonusWin);
    EXPECT_EQ(due.bonusCoins, c.coins);
    EXPECT_EQ(due.bonusWin, c.bonusAfter);
    EXPECT_EQ(due.wins, c.wins);
  }
}

TEST(RaceMilestones, ThirtyWinsOneByOnePaySixteenThousandCoins) {
  int paid = 0, bonusWin = 0;
  // Goes on to 40 to show that nothing is paid after 30.
  for (int totalWin = 1; totalWin <= 40; ++totalWin) {
    const RaceMilestone due = MilestoneAfterWin(totalWin, bonusWin);
    paid += due.bonusCoins;
    // Carried into the next call; without it the same milestone would be paid again.
    bonusWin = due.bonusWin;
  }
  EXPECT_EQ(paid, 16000);
  EXPECT_EQ(bonusWin, 3);
}

}  // namespace
}  // namespace dashra
