// Achievements advanced as the game advances them, kept in the profile's real store.

#include <gtest/gtest.h>

#include "core/GameServices.hpp"
#include "platform/services/AchievementService.hpp"
#include "platform/services/PreferencesStore.hpp"
#include "progression/Achievements.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

// The count must come back from the store as the base of the next step and not only for display:
// two missions before the quit and one after the relaunch give 3, where a count begun afresh would
// give 1.
TEST(AchievementsTest, ProgressSurvivesARelaunch) {
  GameHarness game;
  game.Launch();
  Achievements::MissionCompleted();
  Achievements::MissionCompleted();
  Achievements::ChallengeCompleted();
  game.Quit();
  game.Launch();
  ASSERT_NE(GameServices::achievements, nullptr);
  EXPECT_EQ(GameServices::achievements->Steps("missions-completed"), 2);
  EXPECT_EQ(GameServices::achievements->Steps("challenges-completed"), 1);
  Achievements::MissionCompleted();
  EXPECT_EQ(GameServices::achievements->Steps("missions-completed"), 3);
}

// The store key is "SaveAchievement_" followed by the configured identifier, so a changed
// identifier counts under a key of its own.
TEST(AchievementsTest, TheIdentifiersAreSettingsAndABadOneIsRefusedAtStart) {
  GameHarness game;
  game.options.settings.push_back("achievementMissionsId=daily.runner-1");
  game.Launch();
  Achievements::MissionCompleted();
  EXPECT_EQ(GameServices::achievements->Steps("daily.runner-1"), 1);
  EXPECT_EQ(GameServices::store->GetInt("SaveAchievement_daily.runner-1"), 1);
  game.Quit();

  // The session is made and started by hand here so that the refusal can be read from Start()'s
  // result and its usage lines.
  GameHarness bad;
  bad.options.settings.push_back("achievementMissionsId=no spaces;or marks");
  bad.session = std::make_unique<GameSession>();
  std::vector<std::string> usage, errors;
  EXPECT_FALSE(bad.session->Start(bad.options, usage, errors));
  ASSERT_FALSE(usage.empty());
  EXPECT_NE(usage.front().find("achievementMissionsId"), std::string::npos) << usage.front();
}

// Unusable counts are taken as 0 before the step is added, so -40 gives 1 and not -39. INT_MAX
// stays as it is, since one more would overflow the int.
TEST(AchievementsTest, ADamagedStoredCountStartsAgainFromNothingAndTheLimitHolds) {
  struct Case {
    const char* what;
    std::function<void(PreferencesStore&)> damage;
    int after;
  };
  const std::string key = "SaveAchievement_missions-completed";
  for (const Case& c :
       {Case{"text", [&](PreferencesStore& s) { s.SetString(key, "lots"); }, 1},
        Case{"negative", [&](PreferencesStore& s) { s.SetInt(key, -40); }, 1},
        Case{"at the limit", [&](PreferencesStore& s) { s.SetInt(key, INT_MAX); }, INT_MAX}}) {
    SCOPED_TRACE(c.what);
    GameHarness game;
    game.Launch();
    // The damage is done after the launch and with no relaunch, so the INT_MAX row passes only if
    // the count is taken from the store after that.
    c.damage(*GameServices::store);
    GameServices::store->Save();
    Achievements::MissionCompleted();
    EXPECT_EQ(GameServices::achievements->Steps("missions-completed"), c.after);
  }
}

}  // namespace
}  // namespace dashra
