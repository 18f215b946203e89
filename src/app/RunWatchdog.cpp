/*
 * Finds out frame by frame whether a run still moves. Observe reads the present marks, Advanced
 * compares them with those of the last progress, and time without progress adds up until Describe
 * builds the report. Each call builds on what the one before left in the members, so Observe
 * belongs once in each frame.
 */
#include "app/RunWatchdog.hpp"

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Time.hpp"
#include "screens/PageMainGame.hpp"
#include "world/TerrainController.hpp"

namespace dashra {

namespace {

// Movements smaller than these are the physics settling, not progress (world units).
constexpr double kDistanceStep = 0.5;
constexpr float kHeroStep = 0.5f;

bool Playing(StatusGame s) {
  return s == StatusGame::start || s == StatusGame::play || s == StatusGame::flyScene ||
         s == StatusGame::bonusEffect;
}

HeroController* Hero() {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

nlohmann::json Position(Vector3 p) {
  return {p.x, p.y, p.z};
}

}  // namespace

// Which clock is read depends on state_, so Observe sets state_ before it calls this. A mark whose
// source is absent stays at its default.
RunWatchdog::Marks RunWatchdog::Read() const {
  Marks m;
  if (TerrainController* track = TerrainController::Current()) m.distance = track->distanceRun;
  if (Modules::mainCharacter) m.hero = Modules::mainCharacter->Position();
  if (state_ == StatusGame::start && PageMainGame::Instance)
    m.clock = PageMainGame::Instance->runTimeAniStart;
  if (state_ == StatusGame::flyScene)
    if (HeroController* hero = Hero()) m.clock = hero->runTimeFlying;
  return m;
}

bool RunWatchdog::Advanced(const Marks& now) const {
  // Compared with the last progress, not the last frame, so slow movement adds up: from 10.0 over
  // 10.2 and 10.4 to 10.6 counts at the last step. Distance counts forwards only, height both
  // ways.
  bool distance = now.distance - last_.distance > kDistanceStep;
  bool clock = now.clock != last_.clock;
  bool height = std::abs(now.hero.y - last_.hero.y) > kHeroStep;
  switch (state_) {
    case StatusGame::start:
      return clock;
    case StatusGame::play:
      return distance;
    case StatusGame::flyScene:
      return height || clock;
    case StatusGame::bonusEffect:
      return distance || height;
    default:
      // Observe handles the states that are not playing before it asks, so this answer means no
      // stall for them.
      return true;
  }
}

std::optional<nlohmann::json> RunWatchdog::Observe(float gameSeconds) {
  StatusGame state = Modules::statusGame;
  // A new state takes fresh marks, since the old ones may hold another state's clock.
  if (state != state_ || !Playing(state)) {
    state_ = state;
    last_ = Read();
    stillSeconds_ = 0;
    reported_ = false;
    return std::nullopt;
  }
  Marks now = Read();
  if (Advanced(now)) {
    last_ = now;
    stillSeconds_ = 0;
    reported_ = false;
    return std::nullopt;
  }
  stillSeconds_ += gameSeconds;
  // With frames of 0.25 seconds the twentieth still frame reaches 5.0 and reports. After that
  // reported_ keeps it quiet until progress or a change of state clears it.
  if (reported_ || stillSeconds_ < kStallSeconds) return std::nullopt;
  reported_ = true;
  return Describe();
}

nlohmann::json RunWatchdog::Describe() const {
  nlohmann::json out = {
      {"statusGame", static_cast<int>(state_)},
      {"stillSeconds", stillSeconds_},
      {"gameTime", Time::time},
      {"speedGame", Modules::speedGame},
      {"speedAddMoreUse", Modules::speedAddMoreUse},
  };
  // Without a hero the "hero" key is left out, whereas RunReport writes it as null.
  if (const HeroController* h = Hero()) {
    nlohmann::json contacts = nlohmann::json::array();
    for (const HeroContactLog::Entry& e : h->contactLog.Entries())
      contacts.push_back(
          {{"time", e.time}, {"event", e.event}, {"other", e.other}, {"hero", Position(e.heroPosition)}});
    out["hero"] = {
        {"statusHero", static_cast<int>(h->statusHero)},
        {"position", Position(Modules::mainCharacter->Position())},
        {"numberLaneOld", h->numberLaneOld},
        {"numberLaneNew", h->numberLaneNew},
        {"mesStartMove", h->mesStartMove},
        {"mesStartJump", h->mesStartJump},
        {"mesStartBack", h->mesStartBack},
        {"doneJumpHero", h->doneJumpHero},
        {"checkFalling", h->checkFalling},
        {"isDown", h->isDown},
        {"mesFlyBalloon", h->mesFlyBalloon},
        {"isFlying", h->isFlying},
        {"mesAniRunNow", static_cast<int>(h->mesAniRunNow)},
        {"addMoreMove", h->addMoreMove},
        {"oldPointBefore", Position(h->oldPointBefore)},
        {"lastContacts", contacts},
    };
  }
  return out;
}

}  // namespace dashra
