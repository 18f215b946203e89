// What the game does about its window: a run pauses when the window loses focus, the cursor hides
// only while the hero runs, and a long absence brings one reminder.

#include <gtest/gtest.h>

#include "app/ReminderSchedule.hpp"
#include "app/WindowConventions.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/AnalyticsService.hpp"
#include "platform/services/MemoryAnalytics.hpp"
#include "platform/services/Notifier.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

// The test plays the part of the window system: it passes the focus state to Frame by hand, then
// lets the game run for half a second so that a pause box has time to open before the screen is
// checked.
TEST(WindowConventionsTest, LeavingTheWindowDuringARunOpensThePauseBoxAndTheCursorShowsOnlyOffTheRun) {
  GameHarness game;
  game.Launch();
  NoNotifier notifier;
  WindowConventions window(notifier, 0, game.session->Adverts());
  EXPECT_TRUE(window.CursorShown()) << "the menu";
  window.Frame(false, 1.0 / 60);  // away from the menu: nothing pauses
  game.Seconds(0.5);
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesPauseGame")));
  window.Frame(true, 1.0 / 60);

  game.StartRun();
  game.Seconds(0.5);
  EXPECT_FALSE(window.CursorShown()) << "the hero runs";
  window.Frame(false, 1.0 / 60);
  game.Seconds(0.5);
  EXPECT_TRUE(GameHarness::Shown(game.Find("mesPauseGame")));
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(window.CursorShown()) << "the pause box";
  window.Frame(false, 1.0 / 60);  // still away: one pause box, nothing more
  window.Frame(true, 1.0 / 60);
  // Time for the box to close if regained focus resumed the run, so the next check would catch it.
  game.Seconds(0.5);
  EXPECT_TRUE(GameHarness::Shown(game.Find("mesPauseGame"))) << "coming back leaves the choice to the player";
}

TEST(WindowConventionsTest, OneReminderPerAbsenceOnceTheWindowHasBeenLeftLongEnough) {
  struct Step {
    bool focused;
    double seconds;
    bool due;
  };
  ReminderSchedule reminder(60);
  // With a limit of 60, the absence adds up across calls: 30 + 29 = 59 is too short, and 1 more
  // reaches 60 and is due. The next 600 stay silent because this absence has had its reminder. One
  // focused step starts the count afresh, so 59 is again too short and 59 + 2 = 61 is due.
  const Step steps[] = {{false, 30, false}, {false, 29, false}, {false, 1, true}, {false, 600, false},
                        {true, 1, false},   {false, 59, false}, {false, 2, true}};
  for (const Step& s : steps) EXPECT_EQ(reminder.Observe(s.focused, s.seconds), s.due);
  // A limit of zero turns the reminder off rather than making it due at once.
  ReminderSchedule never(0);
  EXPECT_FALSE(never.Observe(false, 1e9));
}

TEST(WindowConventionsTest, TheGamesAnalyticsReportsReachTheService) {
  GameHarness game;
  game.Launch();
  auto* analytics = dynamic_cast<MemoryAnalytics*>(game.session->Analytics());
  ASSERT_NE(analytics, nullptr) << "headless runs keep their reports in memory";
  Modules::bonusFirst = 1;
  game.StartRun();
  game.RunIntoACrash();
  ASSERT_TRUE(game.RunUntil(
      [&] {
        // The reports are const, so operator[] cannot add a missing key: each one must carry a
        // name.
        for (const nlohmann::json& r : analytics->reports)
          if (r["name"] == "Over Game") return true;
        return false;
      },
      10));
  ASSERT_FALSE(analytics->reports.empty());
  // The whole object is compared, so an extra field or an earlier report fails the test.
  EXPECT_EQ(analytics->reports.front(), (nlohmann::json{{"type", "screen"}, {"name", "WellCome MyGame"}}));
}

}  // namespace
}  // namespace dashra
