#pragma once
// Every key of the player's profile in the preferences store, spelled here and nowhere else: the
// hub field it holds, how it is stored, its default and the range a loaded value is held to. The
// profile load and the writers both go through these entries (ProfileValue), so a key cannot be
// written under one spelling and read under another.
//
// The stored format is fixed: profiles already on players' devices must keep loading. Values the
// game writes always lie within their ranges; the ranges matter for edited or damaged entries
// and for values that reached the int limits.

#include <array>
#include <climits>
#include <string>

#include "core/Modules.hpp"
#include "platform/services/Clock.hpp"

namespace dashra {

namespace ProfileKeys {

inline constexpr int noLimit = INT_MAX;

// A protected decimal integer (value and enciphered twin). Loaded values are held to [min, max],
// digits beyond the int range included. fallback applies when the entry is missing or fails its
// check.
struct Int {
  const char* key;
  int* field;
  int fallback, min, max;
};
// A protected decimal count, at least 0; it stays as it was when missing or not a whole number.
struct Count {
  const char* key;
  int* field;
};
// A protected float stored as its nearest integer, held to [0, noLimit]; stays as it was when
// missing.
struct RoundedFloat {
  const char* key;
  float* field;
};
// A protected position stored as signed thousandths ("-1250" is -1.25), within what an int holds.
struct Thousandths {
  const char* key;
  float* field;
};
// A protected text. A loaded value that accepts() refuses counts as missing. field is null for
// entries the profile load handles itself.
struct Text {
  const char* key;
  std::string* field;
  const char* fallback;
  bool (*accepts)(const std::string&) = nullptr;
};
// A protected list, items joined by ";". With fallback null a missing list leaves the field as it
// was. With ownedCodes the items are character or board codes: three digits each, once, and the
// fallback (the starting one) always among them.
struct List {
  const char* key;
  StringList* field;
  const char* fallback;
  bool ownedCodes = false;
};
// Protected integers joined by ";" into one entry; a shortened record counts the missing ones
// as their fallback.
struct Ints {
  const char* key;
  std::array<Int, 3> parts;  // each part's key is unused
};
// A plain integer entry (no twin), held to [min, max] on loading.
struct DirectInt {
  const char* key;
  int fallback, min, max;
};
// One component of a date-time stamp: a plain integer entry under prefix + suffix.
struct StampPart {
  const char* suffix;
  int LocalDateTime::*part;
  int min, max;
};

inline bool IsItemCode(const std::string& text) {
  return text.size() == 3 && text.find_first_not_of("0123456789") == std::string::npos;
}
inline bool IsYesOrNo(const std::string& text) {
  return text == "Yes" || text == "No";
}
inline bool IsDecimal(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}
inline bool IsUpperYesOrNo(const std::string& text) {
  return text == "YES" || text == "NO";
}

// ------------------------------------------------------ protected entries, in loading order
inline constexpr RoundedFloat score{"SaveScore", &Modules::totalScore};  // best score
inline constexpr Int coins{"SaveCoin", &Modules::totalCoin, 0, 0, noLimit};
inline constexpr Int keys{"SaveKey", &Modules::totalKey, 0, 0, noLimit};
// Up to the caps plus the login gift, which passes them: a stock the game wrote is read back whole.
inline constexpr Int skis{"SaveSkis", &Modules::totalSkis, 5, 0, Modules::maxStoredHoverboards};
inline constexpr Int headStart{"SaveHeadStart", &Modules::totalHeadStart, 3, 0, Modules::maxStoredHeadStarts};
inline constexpr Int scoreBooster{"SaveScoreBooster", &Modules::totalScoreBooster, 0, 0,
                                  Modules::maxScorebooster};
inline constexpr Text bodyHero{"SaveBodyHero", &Modules::codeHeroUse, "001", IsItemCode};
inline constexpr Text skisHero{"SaveSkisHero", &Modules::codeSkisUse, "001", IsItemCode};

inline constexpr int maxLevel = Modules::maxLevelItem;
inline constexpr Int levelRocket{"SaveLevelRocket", &Modules::levelUpgradeRocket, 0, 0, maxLevel};
inline constexpr Int levelPower{"SaveLevelPower", &Modules::levelUpgradePower, 0, 0, maxLevel};
inline constexpr Int levelMagnet{"SaveLevelMagnet", &Modules::levelUpgradeMagnet, 0, 0, maxLevel};
inline constexpr Int levelXPoint{"SaveLevelXPoint", &Modules::levelUpgradeXPoint, 0, 0, maxLevel};
inline constexpr Int levelCable{"SaveLevelCable", &Modules::levelUpgradeCable, 0, 0, maxLevel};
inline constexpr Int levelSkis{"SaveLevelSkis", &Modules::levelUpgradeSkis, 0, 0, maxLevel};

inline constexpr List heroUnlock{"SaveHeroUnlock", &Modules::listHeroUnlock, "001", true};
inline constexpr List skisUnlock{"SaveSkisUnlock", &Modules::listSkisUnlock, "001", true};
// Whether the one-time reward of the first social-network login was given.
inline constexpr Text bonusFacebook{"SaveBonusFacebook", &Modules::bonusFacebook, "No", IsYesOrNo};

// Settings. The language is stored as its two-letter code; its position is the hub's.
inline constexpr Int checkLanguage{"SaveCheckLanguage", &Modules::autoCheckLang, 1, 0, 1};
inline constexpr Text language{"SaveSetLanguage", nullptr, "EN"};
inline constexpr Int volumeBackground{"SaveSetVolumeBG", &Modules::volumeBackground, 1, 0, 1};
inline constexpr Int volumeAction{"SaveSetVolumeAT", &Modules::volumeAction, 1, 0, 1};
inline constexpr Int reducedEffect{"SaveReducedEffect", &Modules::reducedEffect, 0, 0, 2};
inline constexpr Int skyEffect{"SaveSkyEffect", &Modules::skyEffect, 0, 0, 1};  // written, never read
inline constexpr Int sensitivity{"SaveSensitivity", &Modules::valueSensitivity, 60, 0, 100};
inline constexpr Int countryEnemy{"SaveCountryEnemy", &Modules::countryEnemy, 1, 0, 1};
inline constexpr Int curvedWorld{"SaveCurvedWorld", &Modules::curvedWorld, 1, 0, 1};
inline constexpr Int videoRecording{"SaveVideoRecording", &Modules::videoRecording, -1, -1, 1};
inline constexpr Int rateGame{"SaveRateGame", &Modules::clickRate, 0, 0, 1};
// Coins friend invitations may still earn today.
inline constexpr int inviteAllowance = 5000;
inline constexpr Int inviteCoins{"SaveCheckInviteFB", &Modules::coinMaxInvite, inviteAllowance, 0,
                                 inviteAllowance};

// The track's resume point; the track checks the indices against its catalogue.
inline constexpr Int indexTypeTerrain{"SaveIndexTypeTerrain", &Modules::indexTypeTerrain, 0, 0, noLimit};
inline constexpr Int indexRunTerrain{"SaveIndexRunTerrain", &Modules::indexRunTerrain, 0, 0, noLimit};
inline constexpr Thousandths pointRunTerrain{"SavePointRunTerrain", &Modules::pointRunTerrain};
inline constexpr Thousandths pointHeroTerrain{"SavePointHeroTerrain", &Modules::pointHeroTerrain};
inline constexpr Text codeRunTerrain{"SaveCodeRunTerrain", &Modules::listCodeTerrain, ""};

inline constexpr Text gameGuide{"SaveGameGuide", &Modules::gameGuide, "YES", IsUpperYesOrNo};
// The last calendar day the game was started, "day;month;year".
inline constexpr Text oldDay{"SaveOldDay", nullptr, "1;1;2000"};

// Missions and challenges: the records as the score server sent them, and the progress.
inline constexpr Text missions{"SaveDataMissions", &Modules::dataMissionsUse, ""};
inline constexpr Text challenge{"SaveDataChallenge", &Modules::dataChallengeUse, ""};
inline constexpr List textChallenge{"SaveDataTextChallenge", &Modules::listTextColect, nullptr};
inline constexpr Count missionProgress{"SaveDataMissionValueCurrent", &Modules::runItemMissions};
inline constexpr Text missionsOld{"SaveDataMissionsOld", &Modules::dataMissionsOld, ""};
inline constexpr Text challengeOld{"SaveDataChallengeOld", &Modules::dataChallengeOld, ""};

// The player's two-letter country code, filled in by the country detection; "" until then. The
// score server files the player's scores under it.
inline constexpr Text codeCountry{"CodeCountry", nullptr, ""};

// Names in the online mode; the load removes spaces and draws a name while none is saved.
inline constexpr Text namePlay{"NetworkNamePlay", &Modules::namePlayOnline, ""};
inline constexpr Text nameRoom{"NetworkNameRoom", &Modules::nameRoomOnline, ""};
// The first-game bonus given (0 or 1), then online wins.
inline constexpr Ints bonusWinFirst{"SaveBonusWinFirst",
                                    {{{nullptr, &Modules::bonusFirst, 0, 0, 1},
                                      {nullptr, &Modules::bonusWin, 0, 0, noLimit},
                                      {nullptr, &Modules::totalWin, 0, 0, noLimit}}}};

// How often the results page has offered the social gift (a decimal count; "" never).
inline constexpr Text gift{"fbGift", nullptr, "", IsDecimal};

// ------------------------------------------------------ plain integer entries
inline constexpr DirectInt launches{"SaveTotalUseGame", 0, 0, 1000};  // saturates at 1000
inline constexpr DirectInt version{"SaveVersionCode", 0, 0, noLimit};

// Achievements of the games service: steps so far, a plain integer entry per achievement under
// this prefix and its identifier (a configuration value), held to [0, noLimit].
inline constexpr const char* achievementPrefix = "SaveAchievement_";

// Reward timer stamps: a prefix, then one entry per component.
inline constexpr const char* hoverboardTimer = "GetSkis";
inline constexpr const char* keyTimer = "GetKey";
inline constexpr std::array<StampPart, 6> stampParts{{{"Year", &LocalDateTime::year, 1, 9999},
                                                      {"Month", &LocalDateTime::month, 1, 12},
                                                      {"Day", &LocalDateTime::day, 1, 31},
                                                      {"Hour", &LocalDateTime::hour, 0, 23},
                                                      {"Minute", &LocalDateTime::minute, 0, 59},
                                                      {"Second", &LocalDateTime::second, 0, 59}}};
}  // namespace ProfileKeys

}  // namespace dashra
