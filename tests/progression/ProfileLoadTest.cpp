/*
 * Checks what a launch makes of the preferences it finds: none, valid ones, edited ones, ones from
 * another device or an older version, and malformed ones. The tests prepare the store, the clock
 * or GameServices, call Launch, and then read the static fields of Modules and the stored entries.
 * Those statics and the store carry over from one launch to the next within a test, so the order
 * of the steps matters. The last test covers rewards, which change a stock, save it and fill the
 * bonus panel in one call.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/engine/Image.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/LoadDataGame.hpp"
#include "screens/AllLanguages.hpp"
#include "support/ProfileFixture.hpp"

namespace dashra {
namespace {

class ProfileLoadTest : public ProfileFixture {};

TEST_F(ProfileLoadTest, AFreshInstallStartsWithTheDocumentedProfile) {
  Launch();
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::totalSkis, 5);
  EXPECT_EQ(Modules::totalHeadStart, 3);
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  EXPECT_EQ(Modules::totalScore, 100);
  EXPECT_EQ(Modules::codeHeroUse, "001");
  EXPECT_EQ(Modules::codeSkisUse, "001");
  EXPECT_EQ(Modules::listHeroUnlock, (StringList{"001"}));
  EXPECT_EQ(Modules::listSkisUnlock, (StringList{"001"}));
  for (int level : {Modules::levelUpgradePower, Modules::levelUpgradeMagnet, Modules::levelUpgradeRocket,
                    Modules::levelUpgradeXPoint, Modules::levelUpgradeCable, Modules::levelUpgradeSkis})
    EXPECT_EQ(level, 0);
  EXPECT_EQ(Modules::indexLanguage, 0);
  EXPECT_EQ(Modules::autoCheckLang, 1);  // an English device does not settle the automatic choice
  EXPECT_EQ(Modules::valueSensitivity, 60);
  EXPECT_EQ(Modules::volumeBackground, 1);
  EXPECT_EQ(Modules::volumeAction, 1);
  EXPECT_EQ(Modules::reducedEffect, 0);
  EXPECT_EQ(Modules::countryEnemy, 1);
  EXPECT_EQ(Modules::curvedWorld, 1);
  EXPECT_EQ(Modules::gameGuide, "YES");
  EXPECT_EQ(Modules::totalUseGame, 1);
  EXPECT_EQ(Modules::bonusFirst, 0);
  // Both reward timers start at the first launch.
  for (const char* timer : {"GetSkis", "GetKey"}) {
    EXPECT_EQ(store->GetInt(std::string(timer) + "Year"), 2026);
    EXPECT_EQ(store->GetInt(std::string(timer) + "Minute"), 30);
  }
  // The daily roll-over fired.
  EXPECT_TRUE(Modules::newMissions && Modules::newChallenge && Modules::autoGetMissions &&
              Modules::autoGetChallenge);
  EXPECT_EQ(SaveLoadData::LoadData("SaveCheckInviteFB", true), "5000");
  EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), "23;12;2026");
  // The rest of the name is drawn at random, so just the prefix can be checked.
  EXPECT_EQ(Modules::namePlayOnline.rfind("Play", 0), 0u);
  EXPECT_EQ(Modules::nameRoomOnline.rfind("Room", 0), 0u);
}

TEST_F(ProfileLoadTest, SavedValuesComeBackAndEditedOnesFallBackToTheirDefaults) {
  Launch();
  Modules::totalCoin = 4321;
  Modules::SaveCoin();
  Modules::totalKey = 12;
  Modules::SaveKey();
  Modules::listHeroUnlock = {"001", "003"};
  Modules::SaveListHeroUnlock();
  Modules::totalScore = 2500.5f;  // stored rounded, halves to even
  Modules::SaveScore();
  Launch();
  EXPECT_EQ(Modules::totalCoin, 4321);
  EXPECT_EQ(Modules::totalKey, 12);
  EXPECT_EQ(Modules::listHeroUnlock, (StringList{"001", "003"}));
  EXPECT_EQ(Modules::totalScore, 2500);

  // Only the plain value changes. Its twin still belongs to 4321, so the pair no longer matches
  // and the coins read as 0.
  store->SetString("SaveCoin", "999999");
  // A missing twin counts like a wrong one. The score keeps its 2500 below, so one bad entry does
  // not cost the others.
  store->DeleteKey("SaveKeymh");
  store->Save();
  Launch();
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::totalScore, 2500);
}

TEST_F(ProfileLoadTest, AProfileCopiedToAnotherDeviceReadsAsDefaults) {
  Launch();
  Modules::totalCoin = 800;
  Modules::SaveCoin();
  // The stored twin was made with the previous identifier and does not match under this one,
  // although the file itself is unchanged.
  GameServices::deviceIdentifier = "ffff0000aaaa";
  Launch();
  EXPECT_EQ(Modules::totalCoin, 0);
}

TEST_F(ProfileLoadTest, TheLanguageIsChosenFromTheSystemOnceWhenSupported) {
  GameServices::systemLanguage = "Japanese";
  Launch();
  EXPECT_EQ(Modules::indexLanguage, 7);
  EXPECT_EQ(Modules::autoCheckLang, 0);
  EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "JP");
  // autoCheckLang was stored as 0 by the first choice, so the new system language is not looked
  // at.
  GameServices::systemLanguage = "French";  // a later change of the device language
  Launch();
  EXPECT_EQ(Modules::indexLanguage, 7);

  Put("SaveSetLanguage", "XX");  // a code from another version
  Launch();
  // An unknown code gives index 0. The device is still set to French, which would be index 2, so
  // the automatic choice was not made again either.
  EXPECT_EQ(Modules::indexLanguage, 0);
}

TEST_F(ProfileLoadTest, AnOlderProfileVersionLosesItsTrackResumePointButNotTheHeroHeight) {
  Put("SaveIndexTypeTerrain", "2");
  Put("SaveIndexRunTerrain", "5");
  Put("SavePointRunTerrain", "-1250");
  Put("SavePointHeroTerrain", "980");
  Put("SaveCodeRunTerrain", "A1;B2");
  store->SetInt("SaveVersionCode", 1);
  store->Save();
  Launch();
  EXPECT_EQ(Modules::indexTypeTerrain, 0);
  EXPECT_EQ(Modules::indexRunTerrain, 0);
  EXPECT_EQ(Modules::pointRunTerrain, 0);
  EXPECT_EQ(Modules::listCodeTerrain, "");
  EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 0.98f);
  // The launch raises the stored version, so the resume point is dropped once. The entries put
  // back below therefore survive the next launch.
  EXPECT_EQ(store->GetInt("SaveVersionCode"), 2);

  Put("SavePointRunTerrain", "-1250");
  Put("SaveCodeRunTerrain", "A1;B2");
  Launch();  // current version: kept
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, -1.25f);
  EXPECT_EQ(Modules::listCodeTerrain, "A1;B2");
}

TEST_F(ProfileLoadTest, PositionsAreStoredAsSignedThousandths) {
  Launch();
  Modules::pointRunTerrain = -7.5f;
  Modules::SavePointRunTerrain();
  Modules::pointHeroTerrain = 1.2346f;  // rounded to the nearest thousandth
  Modules::SavePointHeroTerrain();
  EXPECT_EQ(SaveLoadData::LoadData("SavePointRunTerrain", true), "-7500");
  EXPECT_EQ(SaveLoadData::LoadData("SavePointHeroTerrain", true), "1235");
  Launch();
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, -7.5f);
}

TEST_F(ProfileLoadTest, TheDailyRollOverHappensOncePerCalendarDay) {
  Launch();
  Modules::coinMaxInvite = 1200;
  Modules::SaveCheckInviteFB();
  clock.AdvanceSeconds(3600);  // same day, later
  Launch();
  EXPECT_FALSE(Modules::newMissions || Modules::newChallenge || Modules::autoGetMissions ||
               Modules::autoGetChallenge);
  EXPECT_EQ(Modules::coinMaxInvite, 1200);
  // One second past midnight is enough: the calendar date decides, not the hours since the last
  // launch. The invite limit going from 1200 back to 5000 shows that the roll-over also resets
  // stored values.
  clock.Set({2026, 12, 24, 0, 0, 1});
  Launch();
  EXPECT_TRUE(Modules::newMissions && Modules::autoGetChallenge);
  EXPECT_EQ(Modules::coinMaxInvite, 5000);
  clock.Set({2027, 12, 24, 8, 0, 0});  // same day and month, another year
  Launch();
  EXPECT_TRUE(Modules::newChallenge);
  Put("SaveOldDay", "24;12");  // not three numbers: counts as another day
  Launch();
  EXPECT_TRUE(Modules::newMissions);
}

TEST_F(ProfileLoadTest, TheLaunchCounterStopsAt1000) {
  // Runs 998, 999, 1000, 1000. Starting above zero also means that no launch here is the first
  // one, which the missing timer entry below relies on.
  store->SetInt("SaveTotalUseGame", 998);
  store->Save();
  Launch();
  EXPECT_EQ(Modules::totalUseGame, 999);
  Launch();
  EXPECT_EQ(Modules::totalUseGame, 1000);
  Launch();
  EXPECT_EQ(Modules::totalUseGame, 1000);
  EXPECT_EQ(store->GetInt("SaveTotalUseGame"), 1000);
  EXPECT_FALSE(store->HasKey("GetSkisYear"));  // the timers start only on the very first launch
  // A counter edited to the largest integer reads as a thousand launches, not one past it.
  store->SetInt("SaveTotalUseGame", 2147483647);
  Launch();
  // Adding one before applying the limit would overflow the int at this value.
  EXPECT_EQ(Modules::totalUseGame, 1000);
}

TEST_F(ProfileLoadTest, OnlineNamesWithSpacesAreReplacedAndMissionProgressParsesAsAWholeNumber) {
  Put("NetworkNamePlay", "Fast Fox");
  Put("NetworkNameRoom", "Room7");
  Put("SaveDataMissionValueCurrent", "3");
  Put("SaveBonusWinFirst", "1;2");
  Launch();
  // Rules out that the space was merely removed; the name has to be a newly drawn one.
  EXPECT_NE(Modules::namePlayOnline, "FastFox");
  EXPECT_EQ(Modules::namePlayOnline.rfind("Play", 0), 0u);
  EXPECT_EQ(Modules::nameRoomOnline, "Room7");
  EXPECT_EQ(Modules::runItemMissions, 3);
  EXPECT_EQ(Modules::bonusFirst, 1);
  EXPECT_EQ(Modules::bonusWin, 2);
  // The entry holds two of its three numbers: those present are used and the missing one reads as
  // 0.
  EXPECT_EQ(Modules::totalWin, 0);

  Put("SaveDataMissionValueCurrent", "12abc");  // does not parse: progress left as it was
  Relaunch();
  Modules::runItemMissions = 4;
  // Called directly so that the 4 set above is in place when the entry is parsed. Accepting the
  // leading digits would give 12.
  Modules::LoadDataSave();
  EXPECT_EQ(Modules::runItemMissions, 4);
}

TEST_F(ProfileLoadTest, AShortDeviceIdentifierIsCompletedFromTheBuiltInKey) {
  GameServices::deviceIdentifier = "ab";
  Launch();
  // Two characters are filled up to five. The coins coming back below show that the next launch
  // arrives at the same key; with a different one their twin would not match and they would read
  // as 0.
  EXPECT_EQ(SaveLoadData::khoaBiMat, "abk7Q");
  Modules::totalCoin = 50;
  Modules::SaveCoin();
  Launch();
  EXPECT_EQ(Modules::totalCoin, 50);
}

TEST_F(ProfileLoadTest, RewardsAreRoundedCappedAndSaved) {
  Launch();
  struct Case {
    // index picks the stock, its key and its icon; value is the reward asked for, and expectOwned
    // is the stock after the limit. Coins are rounded to hundreds with halves to even, and to no
    // less than 100: 40 gives 100, 150 and 250 both give 200, 350 gives 400. The other stocks take
    // the value as it is, up to their limit: 8 + 5 head starts end at 10. The label shows the
    // reward before the limit, so that case still reads "x5".
    int index, owned, value, expectOwned;
    std::string label;
  };
  // The last three: balances at the int limit stay there instead of overflowing.
  const Case cases[] = {
      {0, 0, 40, 100, "x100"},
      {0, 0, 149, 100, "x100"},
      {0, 0, 150, 200, "x200"},
      {0, 0, 250, 200, "x200"},
      {0, 0, 350, 400, "x400"},
      {3, 8, 5, 10, "x5"},
      {4, 6, 3, 7, "x3"},
      {2, 9998, 5, 9999, "x5"},
      {1, 2, 3, 5, "x3"},
      {0, INT_MAX - 50, 500, INT_MAX, "x500"},
      {1, INT_MAX, 3, INT_MAX, "x3"},
      {2, 9999, INT_MAX, 9999, "x2147483647"},
  };
  Scene scene;
  Node* panel = scene.CreateNode("PanelBonus");
  scene.CreateNode("Background", panel);
  // The checks below find the parts by position: picture 0, amount 1, title 2. The nodes must be
  // created in this order.
  Node* holder = scene.CreateNode("Holder", panel);
  scene.CreateNode("Picture", holder)->AddComponent<Image>();
  scene.CreateNode("Amount", holder)->AddComponent<Text>();
  scene.CreateNode("Title", holder)->AddComponent<Text>();
  Modules::panelBonus = panel;
  Modules::listIconBonus = {"coins", "keys", "hoverboards", "headStarts", "scoreBoosters"};
  // Same order as keys and listIconBonus, because one index is used for all three.
  int* stocks[] = {&Modules::totalCoin, &Modules::totalKey, &Modules::totalSkis, &Modules::totalHeadStart,
                   &Modules::totalScoreBooster};
  const char* keys[] = {"SaveCoin", "SaveKey", "SaveSkis", "SaveHeadStart", "SaveScoreBooster"};
  for (const Case& c : cases) {
    *stocks[c.index] = c.owned;
    // Hidden again before each reward, so that the check for a visible panel proves this call
    // opened it.
    panel->SetActive(false);
    Modules::BonusMissionsChallenge(c.index, c.index == 0 ? "" : "DAILY", c.value, {});
    EXPECT_EQ(*stocks[c.index], c.expectOwned) << c.index << " " << c.value;
    // The test does not save anything itself, so the stored value shows that the reward call did.
    // It is the limited stock that is stored, not the plain sum.
    EXPECT_EQ(SaveLoadData::LoadData(keys[c.index], true), std::to_string(c.expectOwned));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(holder->Child(1)->GetComponent<Text>()->text, c.label);
    EXPECT_EQ(holder->Child(0)->GetComponent<Image>()->sprite, Modules::listIconBonus[c.index]);
    EXPECT_EQ(holder->Child(2)->ActiveSelf(), c.index != 0);  // an empty title is hidden
  }
}

}  // namespace
}  // namespace dashra
