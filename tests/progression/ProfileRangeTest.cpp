// Stored values outside what they can mean (edited files, values from the int limits) load held to
// their range, and values written near the limits stay readable.

#include <gtest/gtest.h>

#include <climits>

#include "support/ProfileFixture.hpp"

namespace dashra {
namespace {

using M = Modules;

// Adds nothing to ProfileFixture; it only gives these tests a suite name of their own.
class ProfileRangeTest : public ProfileFixture {};

// Rows just past the int limits catch a number narrowed before it is held to its range: 4294967299
// is 2^32 + 3 and would wrap to a believable 3 keys, and 4294967306 would wrap to level 10. Both
// must load as the maximum instead.
TEST_F(ProfileRangeTest, IntegersLoadHeldToTheirRange) {
  struct Case {
    const char* key;
    const char* stored;
    // Points at the static field itself, so reading it after Launch() gives what that launch
    // loaded.
    int* field;
    int expected;
  };
  // SaveBonusWinFirst packs three numbers into one text, and its three rows check one part each: 2
  // is held to 1, -1 to 0, and 2147483648 to INT_MAX.
  const Case cases[] = {
      {"SaveCoin", "2147483647", &M::totalCoin, INT_MAX},
      {"SaveCoin", "2147483648", &M::totalCoin, INT_MAX},
      {"SaveCoin", "99999999999999999999", &M::totalCoin, INT_MAX},
      {"SaveKey", "-7", &M::totalKey, 0},
      {"SaveKey", "4294967299", &M::totalKey, INT_MAX},
      {"SaveSkis", "10000", &M::totalSkis, 10000},  // the login gift may have passed the cap
      {"SaveSkis", "10025", &M::totalSkis, M::maxStoredHoverboards},
      {"SaveHeadStart", "13", &M::totalHeadStart, 13},
      {"SaveHeadStart", "16", &M::totalHeadStart, M::maxStoredHeadStarts},
      {"SaveScoreBooster", "2147483648", &M::totalScoreBooster, M::maxScorebooster},
      {"SaveLevelRocket", "11", &M::levelUpgradeRocket, M::maxLevelItem},
      {"SaveLevelPower", "-1", &M::levelUpgradePower, 0},
      {"SaveLevelMagnet", "2147483647", &M::levelUpgradeMagnet, M::maxLevelItem},
      {"SaveLevelXPoint", "12", &M::levelUpgradeXPoint, M::maxLevelItem},
      {"SaveLevelCable", "4294967306", &M::levelUpgradeCable, M::maxLevelItem},
      {"SaveLevelSkis", "99", &M::levelUpgradeSkis, M::maxLevelItem},
      {"SaveCheckLanguage", "2", &M::autoCheckLang, 1},
      {"SaveSetVolumeBG", "2", &M::volumeBackground, 1},
      {"SaveSetVolumeAT", "-1", &M::volumeAction, 0},
      {"SaveReducedEffect", "3", &M::reducedEffect, 2},
      {"SaveSensitivity", "101", &M::valueSensitivity, 100},
      {"SaveSensitivity", "2147483648", &M::valueSensitivity, 100},
      {"SaveSensitivity", "-1", &M::valueSensitivity, 0},
      {"SaveCountryEnemy", "5", &M::countryEnemy, 1},
      {"SaveCurvedWorld", "-5", &M::curvedWorld, 0},
      {"SaveRateGame", "2", &M::clickRate, 1},
      {"SaveCheckInviteFB", "5001", &M::coinMaxInvite, 5000},
      {"SaveIndexTypeTerrain", "-1", &M::indexTypeTerrain, 0},
      {"SaveIndexRunTerrain", "-4", &M::indexRunTerrain, 0},
      {"SaveDataMissionValueCurrent", "-3", &M::runItemMissions, 0},
      {"SaveBonusWinFirst", "2;-1;2147483648", &M::bonusFirst, 1},
      {"SaveBonusWinFirst", "2;-1;2147483648", &M::bonusWin, 0},
      {"SaveBonusWinFirst", "2;-1;2147483648", &M::totalWin, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.stored);
    // A profile named after the row keeps one row's values out of the next. The SaveBonusWinFirst
    // rows share a name, which does no harm because each puts the same text again before
    // launching.
    NewProfile(std::string(c.key) + c.stored + ".sqlite");
    Put("SaveOldDay", "23;12;2026");  // started today already: the invite allowance is not renewed
    Put(c.key, c.stored);
    Launch();
    EXPECT_EQ(*c.field, c.expected);
  }
}

// A float cannot hold 2147483647: INT_MAX as a float is 2147483648, one more than an int takes.
// The saved text must still be exactly 2147483647, so a plain cast back to int will not do.
TEST_F(ProfileRangeTest, TheBestScoreStaysWithinTheStoredIntegers) {
  Put("SaveScore", "2147483648");
  Launch();
  EXPECT_EQ(M::totalScore, static_cast<float>(INT_MAX));
  Put("SaveScore", "-1");
  Launch();
  EXPECT_EQ(M::totalScore, 0);

  M::totalScore = 3e9f;  // beyond what the format holds: kept as the largest
  M::SaveScore();
  EXPECT_EQ(SaveLoadData::LoadData("SaveScore", true), "2147483647");
  Launch();
  EXPECT_EQ(M::totalScore, static_cast<float>(INT_MAX));
}

// Positions are stored as whole thousandths in an int, so the largest is 2147483647 / 1000 =
// 2147483.647. The negative limit mirrors it at -2147483647, one short of INT_MIN.
TEST_F(ProfileRangeTest, PositionsStayWithinTheStoredThousandths) {
  Launch();  // the profile format is current: the resume point is kept
  Put("SavePointRunTerrain", "99999999999");
  Put("SavePointHeroTerrain", "-99999999999");
  Launch();
  // Floats of this size are 0.25 apart, so the value really held is 2147483.75. Times 1000 that is
  // past INT_MAX again, which is why saving needs its own limit as well as loading.
  EXPECT_FLOAT_EQ(M::pointRunTerrain, 2147483.647f);
  EXPECT_FLOAT_EQ(M::pointHeroTerrain, -2147483.647f);

  M::pointRunTerrain = 1e10f;
  M::SavePointRunTerrain();
  M::pointHeroTerrain = -1e10f;
  M::SavePointHeroTerrain();
  EXPECT_EQ(SaveLoadData::LoadData("SavePointRunTerrain", true), "2147483647");
  EXPECT_EQ(SaveLoadData::LoadData("SavePointHeroTerrain", true), "-2147483647");
}

// A code needs exactly three digits, so both "abc" and "0021" fall back to "001". In
// "003;x;003;;002" the x, the repeat and the empty part are dropped; the rest keep their stored
// order behind the starting code, unsorted. The two flags fall back to different defaults, "No"
// and "YES".
TEST_F(ProfileRangeTest, CodesAndFlagsOutsideTheirSetLoadAsTheDefault) {
  Put("SaveBodyHero", "abc");
  Put("SaveSkisHero", "0021");
  Put("SaveHeroUnlock", "003;x;003;;002");
  Put("SaveSkisUnlock", "002");
  Put("SaveBonusFacebook", "yes");
  Put("SaveGameGuide", "Maybe");
  Launch();
  EXPECT_EQ(M::codeHeroUse, "001");
  EXPECT_EQ(M::codeSkisUse, "001");
  // Owned codes: three digits each, once, and the starting one is always owned.
  EXPECT_EQ(M::listHeroUnlock, (StringList{"001", "003", "002"}));
  EXPECT_EQ(M::listSkisUnlock, (StringList{"001", "002"}));
  EXPECT_EQ(M::bonusFacebook, "No");
  EXPECT_EQ(M::gameGuide, "YES");
}

// Counting one more launch from INT_MAX would overflow. The store is checked as well as the field
// because the limited count must also be written back.
TEST_F(ProfileRangeTest, TheLaunchCounterAtTheIntLimitStaysAt1000) {
  Launch();
  store->SetInt("SaveTotalUseGame", INT_MAX);
  store->Save();
  Launch();
  EXPECT_EQ(M::totalUseGame, 1000);
  EXPECT_EQ(store->GetInt("SaveTotalUseGame"), 1000);
}

// Each part is held to its own range separately, without carrying into the next: month 13 becomes
// 12 and does not move the year, hour 99 becomes 23, and the zero year and day become 1.
TEST_F(ProfileRangeTest, RewardTimerStampsLoadAsACalendarTime) {
  Launch();
  const std::pair<const char*, int> stamp[] = {{"GetKeyYear", 0},    {"GetKeyMonth", 13},
                                               {"GetKeyDay", 0},     {"GetKeyHour", 99},
                                               {"GetKeyMinute", -1}, {"GetKeySecond", INT_MAX}};
  // These keys are the prefix "GetKey" plus the name of the part, the same prefix
  // LoadOldDateTime() is given below. They are set after a first launch so that they replace any
  // stamp it wrote.
  for (const auto& [key, value] : stamp) store->SetInt(key, value);
  store->Save();
  Launch();
  EXPECT_EQ(M::LoadOldDateTime("GetKey"), (LocalDateTime{1, 12, 1, 23, 0, 59}));
}

}  // namespace
}  // namespace dashra
