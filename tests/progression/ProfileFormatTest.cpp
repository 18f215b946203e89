// The stored profile format: a profile written by the game as it has always written it loads
// unchanged, the writers reproduce it entry for entry, and every writer's value survives a
// restart on the real preferences file without disturbing any other value.

#include <gtest/gtest.h>

#include <functional>

#include "app/RunReport.hpp"
#include "support/ProfileFixture.hpp"

namespace dashra {
namespace {

using M = Modules;

// One profile writer with a change that no fresh profile has.
struct WriterCase {
  // Labels failures and names the preferences file of the case, so it has to be unique within the
  // table.
  const char* writer;
  // Sets the value in memory without storing it. The clock is passed in because the timer cases
  // have no field to set: what they store is the current time.
  std::function<void(FixedClock&)> change;
  // Has to work without change() before it: the load test calls it alone, to write back what was
  // just loaded.
  std::function<void()> save;
};

// A new writer needs a row here, and its change must differ from the value of a fresh profile.
// Setting totalSkis to 5, for instance, would fail the restart test, because a fresh profile
// already has 5. Text entries that a writer stores must also appear in kStoredProfile, or the load
// test finds an entry it does not expect.
const WriterCase kWriters[] = {
    {"SaveScore", [](FixedClock&) { M::totalScore = 2500; }, M::SaveScore},
    {"SaveCoin", [](FixedClock&) { M::totalCoin = 4321; }, M::SaveCoin},
    {"SaveKey", [](FixedClock&) { M::totalKey = 12; }, M::SaveKey},
    {"SaveSkis", [](FixedClock&) { M::totalSkis = 7; }, M::SaveSkis},
    {"SaveHeadStart", [](FixedClock&) { M::totalHeadStart = 4; }, M::SaveHeadStart},
    {"SaveScoreBooster", [](FixedClock&) { M::totalScoreBooster = 2; }, M::SaveScoreBooster},
    {"SaveBodyHero", [](FixedClock&) { M::codeHeroUse = "003"; }, M::SaveBodyHero},
    {"SaveSkisHero", [](FixedClock&) { M::codeSkisUse = "002"; }, M::SaveSkisHero},
    {"SaveLevelRocket", [](FixedClock&) { M::levelUpgradeRocket = 1; }, M::SaveLevelRocket},
    {"SaveLevelPower", [](FixedClock&) { M::levelUpgradePower = 2; }, M::SaveLevelPower},
    {"SaveLevelMagnet", [](FixedClock&) { M::levelUpgradeMagnet = 3; }, M::SaveLevelMagnet},
    {"SaveLevelXPoint", [](FixedClock&) { M::levelUpgradeXPoint = 4; }, M::SaveLevelXPoint},
    {"SaveLevelCable", [](FixedClock&) { M::levelUpgradeCable = 5; }, M::SaveLevelCable},
    {"SaveLevelSkis", [](FixedClock&) { M::levelUpgradeSkis = 6; }, M::SaveLevelSkis},
    {"SaveListHeroUnlock",
     [](FixedClock&) {
       M::listHeroUnlock = {"001", "003"};
     },
     M::SaveListHeroUnlock},
    {"SaveListSkisUnlock",
     [](FixedClock&) {
       M::listSkisUnlock = {"001", "002"};
     },
     M::SaveListSkisUnlock},
    {"SaveBonusFacebook", [](FixedClock&) { M::bonusFacebook = "Yes"; }, M::SaveBonusFacebook},
    {"SaveCheckLanguage", [](FixedClock&) { M::autoCheckLang = 0; }, M::SaveCheckLanguage},
    {"SaveSettingValue",
     [](FixedClock&) {
       // The language is held as an index but stored as a code: index 2 is the "FR" of the stored
       // profile below.
       M::indexLanguage = 2;
       M::volumeBackground = M::volumeAction = 0;
       M::reducedEffect = 2;
       M::valueSensitivity = 75;
       M::countryEnemy = M::curvedWorld = 0;
     },
     M::SaveSettingValue},
    {"SaveRateGame", [](FixedClock&) { M::clickRate = 1; }, M::SaveRateGame},
    {"SaveCheckInviteFB", [](FixedClock&) { M::coinMaxInvite = 1200; }, M::SaveCheckInviteFB},
    {"SaveGameGuide", [](FixedClock&) { M::gameGuide = "NO"; }, M::SaveGameGuide},
    {"SaveBonusWinFirst",
     [](FixedClock&) {
       // Three fields share one entry, stored as "1;2;3". Three different numbers make a swapped
       // order show up.
       M::bonusFirst = 1;
       M::bonusWin = 2;
       M::totalWin = 3;
     },
     M::SaveBonusWinFirst},
    {"SaveNetworkNamePlay", [](FixedClock&) { M::namePlayOnline = "Runner9"; }, M::SaveNetworkNamePlay},
    {"SaveNetworkNameRoom", [](FixedClock&) { M::nameRoomOnline = "Den4"; }, M::SaveNetworkNameRoom},
    {"SaveDataMissions", [](FixedClock&) { M::dataMissionsUse = "2;1;12;0;500;0"; }, M::SaveDataMissions},
    {"SaveDataMissionsOld", [](FixedClock&) { M::dataMissionsOld = "1;1;8;1;2;0"; }, M::SaveDataMissionsOld},
    {"SaveDataChallenge", [](FixedClock&) { M::dataChallengeUse = "RUN;0;3;300;1"; }, M::SaveDataChallenge},
    {"SaveDataChallengeOld", [](FixedClock&) { M::dataChallengeOld = "JUMP;1;2;200;0"; },
     M::SaveDataChallengeOld},
    {"SaveDataMissionValueCurrent", [](FixedClock&) { M::runItemMissions = 6; },
     M::SaveDataMissionValueCurrent},
    {"SaveDataTextCollectChallenge",
     [](FixedClock&) {
       M::listTextColect = {"R", "U"};
     },
     M::SaveDataTextCollectChallenge},
    {"SaveIndexTypeTerrain", [](FixedClock&) { M::indexTypeTerrain = 2; }, M::SaveIndexTypeTerrain},
    {"SaveIndexRunTerrain", [](FixedClock&) { M::indexRunTerrain = 5; }, M::SaveIndexRunTerrain},
    {"SavePointRunTerrain", [](FixedClock&) { M::pointRunTerrain = -1.25f; }, M::SavePointRunTerrain},
    {"SavePointHeroTerrain", [](FixedClock&) { M::pointHeroTerrain = 0.98f; }, M::SavePointHeroTerrain},
    {"SaveCodeRunTerrain", [](FixedClock&) { M::listCodeTerrain = "C01;C02"; }, M::SaveCodeRunTerrain},
    {"SaveNewDateTime GetSkis",
     [](FixedClock& clock) {
       // The moment differs from the 9:30 of the first launch, so the new stamp is visible, and
       // stays on the same day, so no daily roll-over mixes in.
       clock.Set({2026, 12, 23, 11, 15, 42});
     },
     [] { M::SaveNewDateTime("GetSkis"); }},
    {"SaveNewDateTime GetKey",
     [](FixedClock& clock) {
       clock.Set({2026, 12, 23, 12, 5, 7});
     },
     [] { M::SaveNewDateTime("GetKey"); }},
};

// A protected entry as the game has always written it for the device "a1b2c3d4e5f6": the plain
// value and its enciphered twin.
struct StoredEntry {
  const char* key;
  const char* plain;
  // Stored under the key with "mh" appended. It depends on the device identifier as well as on the
  // plain value, so changing one column alone makes the entry read as its default.
  const char* twin;
};

// The rows have to agree with each other and with the fixture's clock. SaveOldDay names the day of
// the launch; with another day the roll-over would fire and put SaveCheckInviteFB back from 1200
// to 5000. Positions are in thousandths, so "-1250" loads as -1.25. Keys must not repeat, because
// the comparison map keeps just the first of two equal keys.
const StoredEntry kStoredProfile[] = {
    {"SaveScore", "2500", "c6b2"},
    {"SaveCoin", "4321", "e4d3"},
    {"SaveKey", "12", "b3"},
    {"SaveSkis", "7", "h"},
    {"SaveHeadStart", "4", "e"},
    {"SaveScoreBooster", "2", "c"},
    {"SaveBodyHero", "003", "a1e"},
    {"SaveSkisHero", "002", "a1d"},
    {"SaveLevelRocket", "1", "b"},
    {"SaveLevelPower", "2", "c"},
    {"SaveLevelMagnet", "3", "d"},
    {"SaveLevelXPoint", "4", "e"},
    {"SaveLevelCable", "5", "f"},
    {"SaveLevelSkis", "6", "g"},
    {"SaveHeroUnlock", "001;003", "a1c.ca4"},
    {"SaveSkisUnlock", "001;002", "a1c.ca3"},
    {"SaveBonusFacebook", "Yes", "3fD"},
    {"SaveCheckLanguage", "0", "a"},
    {"SaveSetLanguage", "FR", "PS"},
    {"SaveSetVolumeBG", "0", "a"},
    {"SaveSetVolumeAT", "0", "a"},
    {"SaveReducedEffect", "2", "c"},
    {"SaveSkyEffect", "0", "a"},
    {"SaveSensitivity", "75", "h6"},
    {"SaveCountryEnemy", "0", "a"},
    {"SaveCurvedWorld", "0", "a"},
    {"SaveRateGame", "1", "b"},
    {"SaveCheckInviteFB", "1200", "b3b2"},
    {"SaveIndexTypeTerrain", "2", "c"},
    {"SaveIndexRunTerrain", "5", "f"},
    {"SavePointRunTerrain", "-1250", "62d7c"},
    {"SavePointHeroTerrain", "980", "j9b"},
    {"SaveCodeRunTerrain", "C01;C02", "M1c.Oa3"},
    {"SaveGameGuide", "NO", "XP"},
    {"SaveOldDay", "23;12;2026", "c463e53b4i"},
    {"SaveDataMissions", "2;1;12;0;500;0", "c-c.dc-b.ha162"},
    {"SaveDataChallenge", "RUN;0;3;300;1", "-VY.c5465ca-c"},
    {"SaveDataTextChallenge", "R;U", "--0"},
    {"SaveDataMissionValueCurrent", "3", "d"},
    {"SaveDataMissionsOld", "1;1;8;1;2;0", "b-c.k52647a"},
    {"SaveDataChallengeOld", "JUMP;1;2;200;0", "TVXR7b-d.ea162"},
    {"NetworkNamePlay", "Fox42", "PpI6e"},
    {"NetworkNameRoom", "Den7", "Nfy9"},
    {"SaveBonusWinFirst", "1;2;3", "b-d.f"},
};

// The direct integer entries of the same profile.
const std::pair<const char*, int> kStoredCounters[] = {
    {"SaveTotalUseGame", 5}, {"SaveVersionCode", 2}, {"GetSkisYear", 2026}, {"GetSkisMonth", 12},
    {"GetSkisDay", 20},      {"GetSkisHour", 8},     {"GetSkisMinute", 5},  {"GetSkisSecond", 9},
    {"GetKeyYear", 2026},    {"GetKeyMonth", 12},    {"GetKeyDay", 21},     {"GetKeyHour", 22},
    {"GetKeyMinute", 40},    {"GetKeySecond", 0},
};

// Adds a snapshot of the whole profile to the fixture. Comparing whole snapshots instead of single
// fields is what lets a test notice that a writer disturbed a value it does not own.
class ProfileFormatTest : public ProfileFixture {
 protected:
  // Every stored value as the hub and the reward timers see it. Values the load derives afresh at
  // each launch (the day's flags, the localized no-name text, online names drawn at random while
  // none is saved) are left out.
  static nlohmann::json Profile() {
    // The report is a temporary, so its "profile" part is copied out here before the temporary
    // ends with the statement.
    nlohmann::json profile = RunReport().ToJson()["profile"];
    // The four flags are true after the first launch of a day and false after the next one, so
    // snapshots from before and after a restart would differ with them in.
    for (const char* derived :
         {"fbName", "newMissions", "newChallenge", "autoGetMissions", "autoGetChallenge"})
      profile.erase(derived);
    for (const auto& [field, prefix] : {std::pair{"namePlayOnline", "Play"}, {"nameRoomOnline", "Room"}}) {
      std::string name = profile[field];
      // Both prefixes are four characters long, hence the search from position 4. "Play123"
      // becomes "drawn", while "Fox42" is kept. A saved name such as "Room7" would be taken for a
      // drawn one, so the names in the tables avoid that shape.
      if (name.rfind(prefix, 0) == 0 && name.find_first_not_of("0123456789", 4) == std::string::npos)
        profile[field] = "drawn";
    }
    // The timers are added as six numbers each, down to the second, so a load that stamps them
    // anew shows as a difference.
    for (const char* timer : {"GetSkis", "GetKey"}) {
      LocalDateTime t = M::LoadOldDateTime(timer);
      profile[timer] = {t.year, t.month, t.day, t.hour, t.minute, t.second};
    }
    return profile;
  }
  // Each restart case returns to this time before its first launch, which starts the reward
  // timers.
  const LocalDateTime start{2026, 12, 23, 9, 30, 0};
};

// Works in two directions: raw entries are loaded and compared as values, then the writers store
// those values again and the text entries are compared with the raw ones.
TEST_F(ProfileFormatTest, AProfileWrittenInTheStoredFormatLoadsEveryValue) {
  // The entries bypass the profile writers, so a mistake made alike in writing and loading cannot
  // cancel itself out.
  for (const StoredEntry& e : kStoredProfile) {
    store->SetString(e.key, e.plain);
    store->SetString(std::string(e.key) + "mh", e.twin);
  }
  // Integers go in without a twin. The use count of 5 marks this as a later launch, so the timers
  // keep their stored times, and version code 2 keeps the track resume point, which version 1
  // would lose.
  for (const auto& [key, value] : kStoredCounters) store->SetInt(key, value);
  ASSERT_TRUE(store->Save());
  Launch();

  // JSON equality also fails on a missing or extra key, so a new field in the profile report needs
  // a line here. The positions are float literals because JSON keeps numbers as double: 0.98f
  // widened to double is not equal to 0.98.
  const nlohmann::json expected = {
      {"totalScore", 2500.0f},
      {"totalCoin", 4321},
      {"totalKey", 12},
      {"totalSkis", 7},
      {"totalHeadStart", 4},
      {"totalScoreBooster", 2},
      {"codeHeroUse", "003"},
      {"codeSkisUse", "002"},
      {"levelUpgradeRocket", 1},
      {"levelUpgradePower", 2},
      {"levelUpgradeMagnet", 3},
      {"levelUpgradeXPoint", 4},
      {"levelUpgradeCable", 5},
      {"levelUpgradeSkis", 6},
      {"listHeroUnlock", {"001", "003"}},
      {"listSkisUnlock", {"001", "002"}},
      {"bonusFacebook", "Yes"},
      {"autoCheckLang", 0},
      {"indexLanguage", 2},
      {"volumeBackground", 0},
      {"volumeAction", 0},
      {"reducedEffect", 2},
      {"valueSensitivity", 75},
      {"countryEnemy", 0},
      {"curvedWorld", 0},
      {"clickRate", 1},
      {"coinMaxInvite", 1200},
      {"indexTypeTerrain", 2},
      {"indexRunTerrain", 5},
      {"pointRunTerrain", -1.25f},
      {"pointHeroTerrain", 0.98f},
      {"listCodeTerrain", "C01;C02"},
      {"gameGuide", "NO"},
      {"dataMissionsUse", "2;1;12;0;500;0"},
      {"dataChallengeUse", "RUN;0;3;300;1"},
      {"listTextColect", {"R", "U"}},
      {"runItemMissions", 3},
      {"dataMissionsOld", "1;1;8;1;2;0"},
      {"dataChallengeOld", "JUMP;1;2;200;0"},
      {"namePlayOnline", "Fox42"},
      {"nameRoomOnline", "Den7"},
      {"bonusFirst", 1},
      {"bonusWin", 2},
      {"totalWin", 3},
      {"GetSkis", {2026, 12, 20, 8, 5, 9}},
      {"GetKey", {2026, 12, 21, 22, 40, 0}},
  };
  EXPECT_EQ(Profile(), expected);
  // The stored 5 plus this launch. The counter is not part of the snapshot, so it is checked by
  // itself.
  EXPECT_EQ(M::totalUseGame, 6);
  // Already started today: no roll-over.
  EXPECT_FALSE(M::newMissions || M::newChallenge || M::autoGetMissions || M::autoGetChallenge);

  // Written back by the writers, the text entries are exactly what was stored.
  for (const WriterCase& w : kWriters) w.save();
  // Integer entries are left out because they rightly changed: the launch raised the use count and
  // the two timer writers stamped the current time. The maps sort by key, so the order in which
  // the store lists its entries does not matter.
  std::map<std::string, PreferencesStore::Value> texts;
  for (const auto& [key, value] : store->Entries())
    if (std::holds_alternative<std::string>(value)) texts.emplace(key, value);
  std::map<std::string, PreferencesStore::Value> stored;
  for (const StoredEntry& e : kStoredProfile) {
    stored.emplace(e.key, e.plain);
    stored.emplace(std::string(e.key) + "mh", e.twin);
  }
  // Equality works both ways: a lost entry fails as much as an extra one. SaveOldDay has no row in
  // kWriters, so it must come through the launch and all the saves untouched.
  EXPECT_EQ(texts, stored);
}

TEST_F(ProfileFormatTest, EveryWriterKeepsItsValueAcrossARestartAndTouchesNoOtherValue) {
  Launch();
  Launch();
  const nlohmann::json fresh = Profile();
  for (const WriterCase& w : kWriters) {
    SCOPED_TRACE(w.writer);
    // A file of its own for each case keeps the values saved by earlier writers out of this one.
    NewProfile(std::string(w.writer) + ".sqlite");
    // The previous case left the clock at 18:00. Without the reset the timers would start there,
    // and the profile would differ from the fresh one even if the change did nothing.
    clock.Set(start);
    Launch();
    w.change(clock);
    w.save();
    const nlohmann::json before = Profile();
    // Keeps the comparison below from passing emptily. A change equal to the default, or to a
    // field outside the snapshot, would survive any restart.
    ASSERT_NE(before, fresh) << "the change shows in no stored value";
    // The next day would not do: the roll-over would reset coinMaxInvite from 1200 to 5000. The
    // later hour still exposes a load that restarts the timers.
    clock.Set({2026, 12, 23, 18, 0, 0});  // later the same day
    Launch();
    EXPECT_EQ(Profile(), before);
  }
}

}  // namespace
}  // namespace dashra
