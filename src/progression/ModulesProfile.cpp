// Moving the player profile between the hub and the preferences store: the profile load with its
// defaults, migration and daily roll-over, the writers, and the date-time stamps of reward timers.

#include <algorithm>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Random.hpp"
#include "platform/services/PreferencesStore.hpp"
#include "platform/services/VideoRecorder.hpp"
#include "progression/ProfileKeys.hpp"
#include "progression/ProfileValue.hpp"
#include "progression/SaveLoadData.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

std::string RemoveSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

// The profile cipher needs five key characters. Identifiers shorter than that are completed with
// the built-in key's characters, so the key stays the same from launch to launch.
std::string CipherKeyFromDevice(const std::string& identifier) {
  // An identifier of five characters or more fills the key by itself and the rest of it is
  // ignored. One of two characters takes the first three of the filler, which starts over from its
  // beginning when it is shorter than the gap. With an empty filler the key stays short, and the
  // check also keeps the modulo from dividing by zero.
  std::string key = identifier.substr(0, 5);
  const std::string& filler = GameServices::cipherInitialKey;
  for (size_t i = 0; key.size() < 5 && !filler.empty(); ++i) key += filler[i % filler.size()];
  return key;
}

// An online name as saved, without spaces; a drawn one ("Play" and 0..999) while none is saved.
void LoadOnlineName(const ProfileKeys::Text& entry, const std::string& drawnPrefix) {
  // A saved name made only of spaces ends up empty and is drawn too. The drawn name goes into the
  // hub field only; it reaches the store when SaveNetworkNamePlay or SaveNetworkNameRoom is
  // called, and until then another launch may draw a different one.
  ProfileValue::Load(entry);
  *entry.field = RemoveSpaces(*entry.field);
  if (entry.field->empty()) *entry.field = drawnPrefix + std::to_string(Random::Range(0, 1000));
}

namespace K = ProfileKeys;

}  // namespace

void Modules::LoadDataSave() {
  // Comes before the first read, because the protected entries are checked against an enciphered
  // twin that depends on this key.
  SaveLoadData::khoaBiMat = CipherKeyFromDevice(GameServices::deviceIdentifier);

  ProfileValue::Load(K::score);
  for (const K::Int* stock : {&K::coins, &K::keys, &K::skis, &K::headStart, &K::scoreBooster})
    ProfileValue::Load(*stock);
  ProfileValue::Load(K::bodyHero);
  ProfileValue::Load(K::skisHero);
  for (const K::Int* level :
       {&K::levelRocket, &K::levelPower, &K::levelMagnet, &K::levelXPoint, &K::levelCable, &K::levelSkis})
    ProfileValue::Load(*level);
  ProfileValue::Load(K::heroUnlock);
  ProfileValue::Load(K::skisUnlock);
  ProfileValue::Load(K::bonusFacebook);

  ProfileValue::Load(K::checkLanguage);
  bool chosen = false;
  // The flag is 1 in a new profile. A supported system language is taken over, and the flag is
  // cleared and stored with it, so later launches go by the stored code. An unsupported one leaves
  // the flag at 1, and the next launch tries again.
  if (autoCheckLang == 1) {
    int index = AllLanguages::IndexOfCode(AllLanguages::SystemLanguageToCode(GameServices::systemLanguage));
    if (index >= 0 && AllLanguages::listSupport[index]) {
      indexLanguage = index;
      autoCheckLang = 0;
      SaveCheckLanguage();
      SaveSettingValue();
      chosen = true;
    }
  }
  if (!chosen) {
    // An unknown code counts as position 0. A known language that is not supported leaves
    // indexLanguage as it was, and a value still negative after that becomes 0 below.
    int index = AllLanguages::IndexOfCode(ProfileValue::Read(K::language));
    if (index < 0) index = 0;
    if (index < static_cast<int>(AllLanguages::listSupport.size()) && AllLanguages::listSupport[index])
      indexLanguage = index;
  }
  if (indexLanguage < 0) indexLanguage = 0;

  if (fbName == "Null") fbName = AllLanguages::Get("topNoName", indexLanguage);

  for (const K::Int* setting : {&K::volumeBackground, &K::volumeAction, &K::reducedEffect, &K::sensitivity,
                                &K::countryEnemy, &K::curvedWorld, &K::videoRecording, &K::rateGame,
                                &K::inviteCoins})
    ProfileValue::Load(*setting);
  // The player's choice in the settings box, once made, beats the settings file.
  if (videoRecording >= 0 && GameServices::videoRecorder)
    GameServices::videoRecorder->SetEnabled(videoRecording == 1);

  // A profile written by an older format loses its track resume point (the hero height stays).
  if (GameServices::store && ProfileValue::Read(K::version) != versionCode) {
    // Any difference from versionCode counts, a higher number as well as a lower one. A profile
    // with no version entry reads as 0. The deletion has to come before the track entries are
    // loaded: the loads below then find nothing, so both indices become 0 and the terrain codes an
    // empty text.
    ProfileValue::Write(K::version, versionCode);
    for (const char* key :
         {K::indexTypeTerrain.key, K::indexRunTerrain.key, K::pointRunTerrain.key, K::codeRunTerrain.key})
      SaveLoadData::DeleteVar(key);
  }

  ProfileValue::Load(K::indexTypeTerrain);
  ProfileValue::Load(K::indexRunTerrain);
  ProfileValue::Load(K::pointRunTerrain);
  ProfileValue::Load(K::pointHeroTerrain);
  ProfileValue::Load(K::codeRunTerrain);

  ProfileValue::Load(K::gameGuide);

  // Daily roll-over, once per calendar day at launch. A stored date that is not three numbers
  // counts as another day.
  LocalDateTime today = GameServices::clock ? GameServices::clock->Now() : LocalDateTime{};
  // With no date stored, the fallback "1;1;2000" splits into three valid numbers that match no
  // present day, so a first launch rolls over as well.
  std::vector<std::string> oldDay = ProfileValue::Split(ProfileValue::Read(K::oldDay));
  // Compares for equality, not for later, so a device clock set back to an earlier day also starts
  // a new one.
  bool sameDay = oldDay.size() == 3 && IntParseFast(oldDay[0]) == today.day &&
                 IntParseFast(oldDay[1]) == today.month && IntParseFast(oldDay[2]) == today.year;
  if (!sameDay) {
    newMissions = newChallenge = autoGetMissions = autoGetChallenge = true;
    ProfileValue::Write(K::oldDay, std::to_string(today.day) + ";" + std::to_string(today.month) + ";" +
                                       std::to_string(today.year));
    // Replaces the allowance loaded with the settings above, so the roll-over has to stay after
    // that load; the other way round, yesterday's remainder would return. RewardInviteFB pays out
    // of this amount and lowers it.
    coinMaxInvite = K::inviteAllowance;
    SaveCheckInviteFB();
  } else {
    newMissions = newChallenge = autoGetMissions = autoGetChallenge = false;
  }

  // While nothing is saved, the mission and challenge records become empty texts, but the
  // collected challenge texts and the progress count keep the values the hub already holds.
  ProfileValue::Load(K::missions);
  ProfileValue::Load(K::challenge);
  ProfileValue::Load(K::textChallenge);
  ProfileValue::Load(K::missionProgress);
  ProfileValue::Load(K::missionsOld);
  ProfileValue::Load(K::challengeOld);

  LoadOnlineName(K::namePlay, "Play");
  LoadOnlineName(K::nameRoom, "Room");

  ProfileValue::Load(K::bonusWinFirst);
}

// This writer and the short ones after it store the hub field named by their ProfileKeys entry as
// it stands at the call, so the caller changes the field first and saves second.
void Modules::SaveScore() {
  ProfileValue::Save(K::score);
}
void Modules::SaveCoin() {
  ProfileValue::Save(K::coins);
}
void Modules::SaveKey() {
  ProfileValue::Save(K::keys);
}
void Modules::SaveSkis() {
  ProfileValue::Save(K::skis);
}
void Modules::SaveHeadStart() {
  ProfileValue::Save(K::headStart);
}
void Modules::SaveScoreBooster() {
  ProfileValue::Save(K::scoreBooster);
}
void Modules::SaveBodyHero() {
  ProfileValue::Save(K::bodyHero);
}
void Modules::SaveSkisHero() {
  ProfileValue::Save(K::skisHero);
}
void Modules::SaveLevelRocket() {
  ProfileValue::Save(K::levelRocket);
}
void Modules::SaveLevelPower() {
  ProfileValue::Save(K::levelPower);
}
void Modules::SaveLevelMagnet() {
  ProfileValue::Save(K::levelMagnet);
}
void Modules::SaveLevelXPoint() {
  ProfileValue::Save(K::levelXPoint);
}
void Modules::SaveLevelCable() {
  ProfileValue::Save(K::levelCable);
}
void Modules::SaveLevelSkis() {
  ProfileValue::Save(K::levelSkis);
}
void Modules::SaveListHeroUnlock() {
  ProfileValue::Save(K::heroUnlock);
}
void Modules::SaveListSkisUnlock() {
  ProfileValue::Save(K::skisUnlock);
}
void Modules::SaveBonusFacebook() {
  ProfileValue::Save(K::bonusFacebook);
}
void Modules::SaveCheckLanguage() {
  ProfileValue::Save(K::checkLanguage);
}

void Modules::SaveSettingValue() {
  // An index outside the language list is stored as the language at position 0, which also keeps
  // the array access below in range.
  int language = indexLanguage >= 0 && indexLanguage < AllLanguages::languageCount ? indexLanguage : 0;
  // The code is stored instead of the position, so a changed order of the list does not alter a
  // saved choice. The entry has no hub field, hence Write with an explicit value.
  ProfileValue::Write(K::language, AllLanguages::listLangShort[language]);
  for (const K::Int* setting : {&K::volumeBackground, &K::volumeAction, &K::reducedEffect, &K::skyEffect,
                                &K::sensitivity, &K::countryEnemy, &K::curvedWorld})
    ProfileValue::Save(*setting);
  if (videoRecording >= 0) ProfileValue::Save(K::videoRecording);  // absent until the player chooses
}

void Modules::SaveRateGame() {
  ProfileValue::Save(K::rateGame);
}
// Stores what is left of today's allowance, after the daily refill as well as after each paid
// invitation.
void Modules::SaveCheckInviteFB() {
  ProfileValue::Save(K::inviteCoins);
}
void Modules::SaveGameGuide() {
  ProfileValue::Save(K::gameGuide);
}
// Three counters share this entry: bonusFirst 1, bonusWin 0 and totalWin 4 are stored as "1;0;4".
// A change to one of them rewrites all three.
void Modules::SaveBonusWinFirst() {
  ProfileValue::Save(K::bonusWinFirst);
}
void Modules::SaveNetworkNamePlay() {
  ProfileValue::Save(K::namePlay);
}
void Modules::SaveNetworkNameRoom() {
  ProfileValue::Save(K::nameRoom);
}
void Modules::SaveDataMissions() {
  ProfileValue::Save(K::missions);
}
void Modules::SaveDataMissionsOld() {
  ProfileValue::Save(K::missionsOld);
}
void Modules::SaveDataChallenge() {
  ProfileValue::Save(K::challenge);
}
void Modules::SaveDataChallengeOld() {
  ProfileValue::Save(K::challengeOld);
}
void Modules::SaveDataMissionValueCurrent() {
  ProfileValue::Save(K::missionProgress);
}
void Modules::SaveDataTextCollectChallenge() {
  ProfileValue::Save(K::textChallenge);
}
// The resume point is spread over five entries, each with its own writer. A caller that changes
// several of them has to call each writer, or the next load mixes old and new parts.
void Modules::SaveIndexTypeTerrain() {
  ProfileValue::Save(K::indexTypeTerrain);
}
void Modules::SaveIndexRunTerrain() {
  ProfileValue::Save(K::indexRunTerrain);
}
void Modules::SavePointRunTerrain() {
  ProfileValue::Save(K::pointRunTerrain);
}
void Modules::SavePointHeroTerrain() {
  ProfileValue::Save(K::pointHeroTerrain);
}
void Modules::SaveCodeRunTerrain() {
  ProfileValue::Save(K::codeRunTerrain);
}

// Stamps the present moment under a timer's prefix: "GetKey" gives the entries "GetKeyYear" to
// "GetKeySecond". Without a store or a clock nothing is written, and an earlier stamp stays as it
// was.
void Modules::SaveNewDateTime(const std::string& firstSave) {
  PreferencesStore* store = GameServices::store;
  if (!store || !GameServices::clock) return;
  LocalDateTime now = GameServices::clock->Now();
  for (const K::StampPart& p : K::stampParts) store->SetInt(firstSave + p.suffix, now.*p.part);
  // One save after the loop covers all six components.
  store->Save();
}

// Starts from the present moment and lets each stored component replace its own part. A timer
// never stamped therefore reads as stamped just now, with no time elapsed, and without a store the
// result is the present moment as well.
LocalDateTime Modules::LoadOldDateTime(const std::string& firstSave) {
  LocalDateTime stamp = GameServices::clock ? GameServices::clock->Now() : LocalDateTime{};
  PreferencesStore* store = GameServices::store;
  if (!store) return stamp;
  // Each component is held to its own range: a stored month of 15 becomes 12 and an hour of -2
  // becomes 0.
  for (const K::StampPart& p : K::stampParts)
    stamp.*p.part = std::clamp(store->GetInt(firstSave + p.suffix).value_or(stamp.*p.part), p.min, p.max);
  return stamp;
}

}  // namespace dashra
