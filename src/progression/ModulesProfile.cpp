// Moving the player profile between the hub and the preferences store: the profile load with its
// defaults, migration and daily roll-over, the writers, and the date-time stamps of reward timers.

#include <charconv>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/services/PreferencesStore.hpp"
#include "progression/SaveLoadData.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

// The verified value of a protected entry, or its default when missing or failing the check.
std::string Load(const std::string& key, const std::string& fallback) {
  std::string v = SaveLoadData::LoadData(key, true);
  return v.empty() ? fallback : v;
}

int LoadInt(const std::string& key, const std::string& fallback) { return Modules::IntParseFast(Load(key, fallback)); }

void Save(const std::string& key, const std::string& value) { SaveLoadData::SaveData(key, value, true); }
void SaveInt(const std::string& key, int value) { Save(key, std::to_string(value)); }

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    items.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return items;
    start = at + 1;
  }
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ";" : "") + items[i];
  return out;
}

// Thousandths as decimal text, "-" in front when negative.
std::string FixedPoint(float value) { return std::to_string(RoundToInt(static_cast<double>(value) * 1000.0)); }

float ParseFixedPoint(const std::string& text) {
  if (!text.empty() && text[0] == '-') {
    std::string digits;
    for (char c : text)
      if (c != '-') digits += c;
    return -Modules::IntParseFast(digits) / 1000.0f;
  }
  return Modules::IntParseFast(text) / 1000.0f;
}

std::string RemoveSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

// The profile cipher needs five key characters. Identifiers shorter than that are completed with
// the built-in key's characters, so the key stays the same from launch to launch.
std::string CipherKeyFromDevice(const std::string& identifier) {
  std::string key = identifier.substr(0, 5);
  const std::string& filler = GameServices::cipherInitialKey;
  for (size_t i = 0; key.size() < 5 && !filler.empty(); ++i) key += filler[i % filler.size()];
  return key;
}

}  // namespace

void Modules::LoadDataSave() {
  SaveLoadData::khoaBiMat = CipherKeyFromDevice(GameServices::deviceIdentifier);

  totalScore = static_cast<float>(LoadInt("SaveScore", std::to_string(RoundToInt(totalScore))));
  totalCoin = LoadInt("SaveCoin", "0");
  totalKey = LoadInt("SaveKey", "0");
  totalSkis = LoadInt("SaveSkis", "5");
  totalHeadStart = LoadInt("SaveHeadStart", "3");
  totalScoreBooster = LoadInt("SaveScoreBooster", "0");
  codeHeroUse = Load("SaveBodyHero", "001");
  codeSkisUse = Load("SaveSkisHero", "001");

  levelUpgradeRocket = LoadInt("SaveLevelRocket", "0");
  levelUpgradePower = LoadInt("SaveLevelPower", "0");
  levelUpgradeMagnet = LoadInt("SaveLevelMagnet", "0");
  levelUpgradeXPoint = LoadInt("SaveLevelXPoint", "0");
  levelUpgradeCable = LoadInt("SaveLevelCable", "0");
  levelUpgradeSkis = LoadInt("SaveLevelSkis", "0");

  listHeroUnlock = Split(Load("SaveHeroUnlock", "001"), ';');
  listSkisUnlock = Split(Load("SaveSkisUnlock", "001"), ';');

  bonusFacebook = Load("SaveBonusFacebook", "No");

  autoCheckLang = LoadInt("SaveCheckLanguage", "1");
  bool chosen = false;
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
    int index = AllLanguages::IndexOfCode(Load("SaveSetLanguage", "EN"));
    if (index < 0) index = 0;
    if (index < static_cast<int>(AllLanguages::listSupport.size()) && AllLanguages::listSupport[index])
      indexLanguage = index;
  }
  if (indexLanguage < 0) indexLanguage = 0;

  if (fbName == "Null") fbName = AllLanguages::Get("topNoName", indexLanguage);

  volumeBackground = LoadInt("SaveSetVolumeBG", "1");
  volumeAction = LoadInt("SaveSetVolumeAT", "1");
  reducedEffect = LoadInt("SaveReducedEffect", "0");
  valueSensitivity = LoadInt("SaveSensitivity", "60");
  countryEnemy = LoadInt("SaveCountryEnemy", "1");
  curvedWorld = LoadInt("SaveCurvedWorld", "1");
  clickRate = LoadInt("SaveRateGame", "0");
  coinMaxInvite = LoadInt("SaveCheckInviteFB", "5000");

  // A profile written by an older format loses its track resume point (the hero height stays).
  PreferencesStore* store = GameServices::store;
  int storedVersion = store ? store->GetInt("SaveVersionCode").value_or(0) : versionCode;
  if (storedVersion != versionCode && store) {
    store->SetInt("SaveVersionCode", versionCode);
    store->Save();
    for (const char* key : {"SaveIndexTypeTerrain", "SaveIndexRunTerrain", "SavePointRunTerrain", "SaveCodeRunTerrain"})
      SaveLoadData::DeleteVar(key);
  }

  indexTypeTerrain = LoadInt("SaveIndexTypeTerrain", "0");
  indexRunTerrain = LoadInt("SaveIndexRunTerrain", "0");
  pointRunTerrain = ParseFixedPoint(Load("SavePointRunTerrain", "0"));
  pointHeroTerrain = ParseFixedPoint(Load("SavePointHeroTerrain", "0"));
  listCodeTerrain = SaveLoadData::LoadData("SaveCodeRunTerrain", true);

  gameGuide = Load("SaveGameGuide", "YES");

  // Daily roll-over, once per calendar day at launch. A stored date that is not three numbers
  // counts as another day.
  LocalDateTime today = GameServices::clock ? GameServices::clock->Now() : LocalDateTime{};
  std::vector<std::string> oldDay = Split(Load("SaveOldDay", "1;1;2000"), ';');
  bool sameDay = oldDay.size() == 3 && IntParseFast(oldDay[0]) == today.day && IntParseFast(oldDay[1]) == today.month &&
                 IntParseFast(oldDay[2]) == today.year;
  if (!sameDay) {
    newMissions = newChallenge = autoGetMissions = autoGetChallenge = true;
    Save("SaveOldDay", std::to_string(today.day) + ";" + std::to_string(today.month) + ";" + std::to_string(today.year));
    coinMaxInvite = 5000;
    SaveCheckInviteFB();
  } else {
    newMissions = newChallenge = autoGetMissions = autoGetChallenge = false;
  }

  dataMissionsUse = SaveLoadData::LoadData("SaveDataMissions", true);
  dataChallengeUse = SaveLoadData::LoadData("SaveDataChallenge", true);
  if (std::string collected = SaveLoadData::LoadData("SaveDataTextChallenge", true); !collected.empty())
    listTextColect = Split(collected, ';');
  if (std::string progress = SaveLoadData::LoadData("SaveDataMissionValueCurrent", true); !progress.empty()) {
    int value = 0;
    auto [end, error] = std::from_chars(progress.data(), progress.data() + progress.size(), value);
    // A value that does not parse as a whole leaves the progress as it was.
    if (error == std::errc() && end == progress.data() + progress.size()) runItemMissions = value;
  }
  dataMissionsOld = SaveLoadData::LoadData("SaveDataMissionsOld", true);
  dataChallengeOld = SaveLoadData::LoadData("SaveDataChallengeOld", true);

  namePlayOnline = RemoveSpaces(SaveLoadData::LoadData("NetworkNamePlay", true));
  if (namePlayOnline.empty()) namePlayOnline = "Play" + std::to_string(Random::Range(0, 1000));
  nameRoomOnline = RemoveSpaces(SaveLoadData::LoadData("NetworkNameRoom", true));
  if (nameRoomOnline.empty()) nameRoomOnline = "Room" + std::to_string(Random::Range(0, 1000));

  std::vector<std::string> bonus = Split(Load("SaveBonusWinFirst", "0;0;0"), ';');
  bonus.resize(3, "0");  // a shortened record counts the missing numbers as 0
  bonusFirst = IntParseFast(bonus[0]);
  bonusWin = IntParseFast(bonus[1]);
  totalWin = IntParseFast(bonus[2]);
}

void Modules::SaveScore() { Save("SaveScore", std::to_string(RoundToInt(totalScore))); }
void Modules::SaveCoin() { SaveInt("SaveCoin", totalCoin); }
void Modules::SaveKey() { SaveInt("SaveKey", totalKey); }
void Modules::SaveSkis() { SaveInt("SaveSkis", totalSkis); }
void Modules::SaveHeadStart() { SaveInt("SaveHeadStart", totalHeadStart); }
void Modules::SaveScoreBooster() { SaveInt("SaveScoreBooster", totalScoreBooster); }
void Modules::SaveBodyHero() { Save("SaveBodyHero", codeHeroUse); }
void Modules::SaveSkisHero() { Save("SaveSkisHero", codeSkisUse); }
void Modules::SaveLevelRocket() { SaveInt("SaveLevelRocket", levelUpgradeRocket); }
void Modules::SaveLevelPower() { SaveInt("SaveLevelPower", levelUpgradePower); }
void Modules::SaveLevelMagnet() { SaveInt("SaveLevelMagnet", levelUpgradeMagnet); }
void Modules::SaveLevelXPoint() { SaveInt("SaveLevelXPoint", levelUpgradeXPoint); }
void Modules::SaveLevelCable() { SaveInt("SaveLevelCable", levelUpgradeCable); }
void Modules::SaveLevelSkis() { SaveInt("SaveLevelSkis", levelUpgradeSkis); }
void Modules::SaveListHeroUnlock() { Save("SaveHeroUnlock", Join(listHeroUnlock)); }
void Modules::SaveListSkisUnlock() { Save("SaveSkisUnlock", Join(listSkisUnlock)); }
void Modules::SaveBonusFacebook() { Save("SaveBonusFacebook", bonusFacebook); }
void Modules::SaveCheckLanguage() { SaveInt("SaveCheckLanguage", autoCheckLang); }

void Modules::SaveSettingValue() {
  int language = indexLanguage >= 0 && indexLanguage < AllLanguages::languageCount ? indexLanguage : 0;
  Save("SaveSetLanguage", AllLanguages::listLangShort[language]);
  SaveInt("SaveSetVolumeBG", volumeBackground);
  SaveInt("SaveSetVolumeAT", volumeAction);
  SaveInt("SaveReducedEffect", reducedEffect);
  SaveInt("SaveSkyEffect", skyEffect);
  SaveInt("SaveSensitivity", valueSensitivity);
  SaveInt("SaveCountryEnemy", countryEnemy);
  SaveInt("SaveCurvedWorld", curvedWorld);
}

void Modules::SaveRateGame() { SaveInt("SaveRateGame", clickRate); }
void Modules::SaveCheckInviteFB() { SaveInt("SaveCheckInviteFB", coinMaxInvite); }
void Modules::SaveGameGuide() { Save("SaveGameGuide", gameGuide); }

void Modules::SaveBonusWinFirst() {
  Save("SaveBonusWinFirst", std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" + std::to_string(totalWin));
}

void Modules::SaveNetworkNamePlay() { Save("NetworkNamePlay", namePlayOnline); }
void Modules::SaveNetworkNameRoom() { Save("NetworkNameRoom", nameRoomOnline); }
void Modules::SaveDataMissions() { Save("SaveDataMissions", dataMissionsUse); }
void Modules::SaveDataMissionsOld() { Save("SaveDataMissionsOld", dataMissionsOld); }
void Modules::SaveDataChallenge() { Save("SaveDataChallenge", dataChallengeUse); }
void Modules::SaveDataChallengeOld() { Save("SaveDataChallengeOld", dataChallengeOld); }
void Modules::SaveDataMissionValueCurrent() { SaveInt("SaveDataMissionValueCurrent", runItemMissions); }
void Modules::SaveDataTextCollectChallenge() { Save("SaveDataTextChallenge", Join(listTextColect)); }
void Modules::SaveIndexTypeTerrain() { SaveInt("SaveIndexTypeTerrain", indexTypeTerrain); }
void Modules::SaveIndexRunTerrain() { SaveInt("SaveIndexRunTerrain", indexRunTerrain); }
void Modules::SavePointRunTerrain() { Save("SavePointRunTerrain", FixedPoint(pointRunTerrain)); }
void Modules::SavePointHeroTerrain() { Save("SavePointHeroTerrain", FixedPoint(pointHeroTerrain)); }
void Modules::SaveCodeRunTerrain() { Save("SaveCodeRunTerrain", listCodeTerrain); }

void Modules::SaveNewDateTime(const std::string& firstSave) {
  PreferencesStore* store = GameServices::store;
  if (!store || !GameServices::clock) return;
  LocalDateTime now = GameServices::clock->Now();
  store->SetInt(firstSave + "Year", now.year);
  store->SetInt(firstSave + "Month", now.month);
  store->SetInt(firstSave + "Day", now.day);
  store->SetInt(firstSave + "Hour", now.hour);
  store->SetInt(firstSave + "Minute", now.minute);
  store->SetInt(firstSave + "Second", now.second);
  store->Save();
}

LocalDateTime Modules::LoadOldDateTime(const std::string& firstSave) {
  LocalDateTime now = GameServices::clock ? GameServices::clock->Now() : LocalDateTime{};
  PreferencesStore* store = GameServices::store;
  if (!store) return now;
  return {store->GetInt(firstSave + "Year").value_or(now.year), store->GetInt(firstSave + "Month").value_or(now.month),
          store->GetInt(firstSave + "Day").value_or(now.day), store->GetInt(firstSave + "Hour").value_or(now.hour),
          store->GetInt(firstSave + "Minute").value_or(now.minute),
          store->GetInt(firstSave + "Second").value_or(now.second)};
}

}  // namespace dashra
