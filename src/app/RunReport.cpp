/*
 * Gathers figures about a launch frame by frame and turns them into one JSON document. CountFrame
 * compares the hub's values with those of the previous frame and counts the changes, while
 * SampleEveryMinute adds up game time and records the size of the scene. ToJson joins these
 * tallies with the hub's values as they stand at the moment of the call, so it belongs after the
 * last frame. Write puts that document into a file.
 */
#include "app/RunReport.hpp"

#include <unistd.h>

#include <fstream>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "online/SendViewEnemyNew.hpp"
#include "platform/engine/Node.hpp"
#include "platform/services/FileUtil.hpp"
#include "progression/PageOpenMysteryBox.hpp"

namespace dashra {

namespace {

// The resident set of this process in KiB (the second field of /proc/self/statm, in pages); 0
// where the system does not say.
long long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0;
  // Reading stops with 0 if either number is missing, for example on a system without /proc, where
  // the stream fails to open.
  if (!(statm >> size >> resident)) return 0;
  // Pages are turned into KiB: with 4096-byte pages the factor is 4, so 1500 resident pages give
  // 6000.
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

// Meant to be called once per frame. Events are found as changes against the last* fields, so a
// state that begins and ends between two calls is not counted, and one that lasts many frames is
// counted once.
void RunReport::CountFrame(StatusGame state, float gameSeconds) {
  using M = Modules;
  if (state == StatusGame::start && lastState_ != StatusGame::start) ++runsStarted;
  if (state == StatusGame::flyScene && lastState_ != StatusGame::flyScene) ++balloonRides;
  if (state == StatusGame::bonusEffect && lastState_ != StatusGame::bonusEffect) ++bonusRoads;
  // lastTerrain_ starts at -1, which keeps the first frame from counting as a scene change.
  if (lastTerrain_ >= 0 && M::indexTypeTerrain != lastTerrain_) ++sceneChanges;
  lastTerrain_ = M::indexTypeTerrain;
  // Only a rise counts, and the stored value follows a fall as well. The sequence 0, 1, 2, 0, 1
  // therefore gives three continues, although the hub's own counter went back to zero in between.
  if (M::timeSaveMe > lastContinues_) ++continues;
  lastContinues_ = M::timeSaveMe;
  if (M::startViewOnline && !lastRacing_) ++racesStarted;
  lastRacing_ = M::startViewOnline;
  // Coins are spent only on purchases away from the run (a continue costs keys).
  if (M::totalCoin < lastCoins_ && state != StatusGame::play) ++purchases;
  // Stored during play too, so a drop that happens in play is absorbed here and not taken for a
  // purchase on the first frame after it.
  lastCoins_ = M::totalCoin;
  // The optional is filled once, at the first change to over, and later crashes leave it alone.
  // playSeconds then holds the play time of the frames before this one.
  if (state == StatusGame::over && lastState_ != StatusGame::over && !firstCrashSeconds)
    firstCrashSeconds = playSeconds;
  if (state == StatusGame::play || state == StatusGame::flyScene || state == StatusGame::bonusEffect)
    playSeconds += gameSeconds;
  // Has to come after the comparisons above, which still need the state of the previous frame.
  lastState_ = state;
}

void RunReport::SampleEveryMinute(float frameSeconds, std::size_t components) {
  gameSeconds_ += frameSeconds;
  // The minute is measured from the last sample, not from full minutes of the clock. A first
  // sample at 0.02 s makes the next one due at 60.02 s, and one long step of 150 s yields a single
  // sample.
  if (!samples.empty() && gameSeconds_ < samples.back().gameSeconds + 60) return;
  // Without sampleMemory the process is not asked and a 0 is stored, which ToJson leaves out of
  // the report.
  samples.push_back({gameSeconds_, components, sampleMemory ? ResidentKiB() : 0});
}

// Builds the report from this object's tallies and the current static values of the hub, changing
// neither.
nlohmann::json RunReport::ToJson() const {
  using M = Modules;
  nlohmann::json profile = {
      {"totalScore", M::totalScore},
      {"totalCoin", M::totalCoin},
      {"totalKey", M::totalKey},
      {"totalSkis", M::totalSkis},
      {"totalHeadStart", M::totalHeadStart},
      {"totalScoreBooster", M::totalScoreBooster},
      {"codeHeroUse", M::codeHeroUse},
      {"codeSkisUse", M::codeSkisUse},
      {"levelUpgradeRocket", M::levelUpgradeRocket},
      {"levelUpgradePower", M::levelUpgradePower},
      {"levelUpgradeMagnet", M::levelUpgradeMagnet},
      {"levelUpgradeXPoint", M::levelUpgradeXPoint},
      {"levelUpgradeCable", M::levelUpgradeCable},
      {"levelUpgradeSkis", M::levelUpgradeSkis},
      {"listHeroUnlock", M::listHeroUnlock},
      {"listSkisUnlock", M::listSkisUnlock},
      {"bonusFacebook", M::bonusFacebook},
      {"autoCheckLang", M::autoCheckLang},
      {"indexLanguage", M::indexLanguage},
      {"fbName", M::fbName},
      {"volumeBackground", M::volumeBackground},
      {"volumeAction", M::volumeAction},
      {"reducedEffect", M::reducedEffect},
      {"valueSensitivity", M::valueSensitivity},
      {"countryEnemy", M::countryEnemy},
      {"curvedWorld", M::curvedWorld},
      {"clickRate", M::clickRate},
      {"coinMaxInvite", M::coinMaxInvite},
      {"indexTypeTerrain", M::indexTypeTerrain},
      {"indexRunTerrain", M::indexRunTerrain},
      {"pointRunTerrain", M::pointRunTerrain},
      {"pointHeroTerrain", M::pointHeroTerrain},
      {"listCodeTerrain", M::listCodeTerrain},
      {"gameGuide", M::gameGuide},
      {"newMissions", M::newMissions},
      {"newChallenge", M::newChallenge},
      {"autoGetMissions", M::autoGetMissions},
      {"autoGetChallenge", M::autoGetChallenge},
      {"dataMissionsUse", M::dataMissionsUse},
      {"dataChallengeUse", M::dataChallengeUse},
      {"listTextColect", M::listTextColect},
      {"runItemMissions", M::runItemMissions},
      {"dataMissionsOld", M::dataMissionsOld},
      {"dataChallengeOld", M::dataChallengeOld},
      {"namePlayOnline", M::namePlayOnline},
      {"nameRoomOnline", M::nameRoomOnline},
      {"bonusFirst", M::bonusFirst},
      {"bonusWin", M::bonusWin},
      {"totalWin", M::totalWin},
  };
  // Race tallies not yet accepted by the score server, and the live frames this launch streamed
  // to its opponents and showed from them.
  nlohmann::json race = {
      {"winNow", M::winNow},
      {"loseNow", M::loseNow},
      {"failNow", M::failNow},
      {"framesSent", SendViewEnemyNew::framesSentTotal},
      {"framesShown", SendViewEnemyNew::framesShownTotal},
  };
  nlohmann::json run = {
      {"scorePlayer", M::scorePlayer},   {"coinPlayer", M::coinPlayer},
      {"xPointPlayer", M::xPointPlayer}, {"distanceEnemy", M::distanceEnemy},
      {"speedGame", M::speedGame},       {"speedAddMoreUse", M::speedAddMoreUse},
      {"timeSaveMe", M::timeSaveMe},     {"totalMysteryBox", M::totalMysteryBox},
      {"stepGuide", M::stepGuide},       {"useSkis", M::useSkis},
      {"usePower", M::usePower},         {"useMagnet", M::useMagnet},
      {"useRocket", M::useRocket},       {"useJumper", M::useJumper},
      {"useXPoint", M::useXPoint},       {"useCable", M::useCable},
      {"useBonus", M::useBonus},
  };
  // The mystery-box figure comes from the box page's own running total, while the others were
  // counted by CountFrame.
  nlohmann::json counts = {
      {"sceneChanges", sceneChanges}, {"balloonRides", balloonRides},
      {"bonusRoads", bonusRoads},     {"continues", continues},
      {"racesStarted", racesStarted}, {"purchases", purchases},
      {"mysteryBoxesOpened", PageOpenMysteryBox::openedTotal},
  };
  // Created as an array explicitly, so a run without samples reports an empty list and not null.
  nlohmann::json sampled = nlohmann::json::array();
  for (const Sample& s : samples) {
    nlohmann::json sample = {{"gameSeconds", s.gameSeconds}, {"components", s.components}};
    if (sampleMemory) sample["residentKiB"] = s.residentKiB;
    sampled.push_back(sample);
  }
  // Stays null when there is no main character or it carries no HeroController, so a reader of the
  // report must expect both forms.
  nlohmann::json hero = nullptr;
  if (const HeroController* h =
          M::mainCharacter ? M::mainCharacter->GetComponent<HeroController>() : nullptr) {
    Vector3 p = M::mainCharacter->Position();
    // Inner lists that start with a string become key and value, which makes the whole an object.
    // The three coordinates hold no string and become a plain array.
    hero = {{"statusHero", static_cast<int>(h->statusHero)},
            {"numberLaneOld", h->numberLaneOld},
            {"numberLaneNew", h->numberLaneNew},
            {"position", {p.x, p.y, p.z}}};
  }
  // The first crash is tested for presence, not for its value: no crash is written as null, while
  // a crash at 0 seconds is written as 0.
  return {
      {"framesRun", framesRun},
      {"run", run},
      {"hero", hero},
      {"endReason", endReason},
      {"runsStarted", runsStarted},
      {"playSeconds", playSeconds},
      {"firstCrashSeconds", firstCrashSeconds ? nlohmann::json(*firstCrashSeconds) : nlohmann::json()},
      {"stuck", stuck},
      {"totalUseGame", M::totalUseGame},
      {"today", today},
      {"deviceIdentifier", GameServices::deviceIdentifier},
      {"statusGame", static_cast<int>(M::statusGame)},
      {"profile", profile},
      {"race", race},
      {"counts", counts},
      {"samples", sampled},
  };
}

// The replace handler matters here: with the library's default handler, dump would throw on a text
// that is not valid UTF-8 and no report would be written.
bool RunReport::Write(const std::string& path, std::string& error) const {
  // Profile texts are whatever the store held; bytes that are not UTF-8 are written as U+FFFD.
  return WriteUserFile(path, ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                       &error);
}

}  // namespace dashra
