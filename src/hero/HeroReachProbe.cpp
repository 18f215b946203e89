/*
 * Runs a copy of the hero through a jump, a lane change and a roll in a private scene, and turns
 * the frames each takes into reach figures. Measure first saves the shared state, then sets known
 * defaults, builds the floor and the hero, and steps the scene by hand. The moves share one hero,
 * so the order matters: it settles before each move and starts from rest. A move that times out
 * adds an error but does not stop the later ones.
 */
#include "hero/HeroReachProbe.hpp"

#include <algorithm>
#include <functional>
#include <random>

#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMaxFrames = 600;  // ten seconds: a move that lasts longer never ends

// Everything a copy of the hero may change outside its own scene, put back when the probe ends.
class SharedStateGuard {
 public:
  SharedStateGuard() : random_(Random::SaveState()), hooks_(HeroController::hooks) {
// The field list macro expands to one assignment per hub field, so a field added to that list is
// saved and restored with no edit here.
#define DASHRA_SAVE_FIELD(type, name, value) hub_.name = Modules::name;
    DASHRA_MODULES_FIELDS(DASHRA_SAVE_FIELD)
#undef DASHRA_SAVE_FIELD
    time_ = {
        Time::deltaTime,         Time::unscaledDeltaTime,    Time::timeScale, Time::time, Time::fixedTime,
        Time::fixedStepFraction, Time::realtimeSinceStartup, Time::frameCount};
  }
  ~SharedStateGuard() {
#define DASHRA_RESTORE_FIELD(type, name, value) Modules::name = hub_.name;
    DASHRA_MODULES_FIELDS(DASHRA_RESTORE_FIELD)
#undef DASHRA_RESTORE_FIELD
    Time::deltaTime = time_.deltaTime;
    Time::unscaledDeltaTime = time_.unscaledDeltaTime;
    Time::timeScale = time_.timeScale;
    Time::time = time_.time;
    Time::fixedTime = time_.fixedTime;
    Time::fixedStepFraction = time_.fixedStepFraction;
    Time::realtimeSinceStartup = time_.realtimeSinceStartup;
    Time::frameCount = time_.frameCount;
    Random::RestoreState(random_);
    HeroController::hooks = hooks_;
  }

 private:
  struct Hub {
#define DASHRA_HUB_FIELD(type, name, value) type name;
    DASHRA_MODULES_FIELDS(DASHRA_HUB_FIELD)
#undef DASHRA_HUB_FIELD
  } hub_;
  struct Clocks {
    float deltaTime, unscaledDeltaTime, timeScale;
    double time, fixedTime;
    float fixedStepFraction;
    double realtimeSinceStartup;
    std::int64_t frameCount;
  } time_;
  Random::State random_;
  HeroHooks hooks_;
};

}  // namespace

bool HeroReachProbe::Measure(const Node& heroTemplate, float gameSpeed, const std::string& where,
                             HeroReach& reach, std::vector<std::string>& errors) {
  // Declared before the scene, so it is destroyed after it: whatever the scene's teardown changes
  // in the shared state is still undone, on the early return too.
  SharedStateGuard guard;
  HeroController::ResetHooks();
  Modules::ResetToDefaults();
  Modules::gameGuide = "NO";
  Modules::speedGame = gameSpeed;  // the pushes that end a jump grow with the game speed

  Scene scene;
  Node* floor = scene.CreateNode("Floor");
  floor->layer = kLayerTerrain;
  floor->localPosition = {0, -0.5f, 0};
  floor->localScale = {40, 1, 400};
  floor->AddComponent<BoxCollider>();
  Node* node = scene.Instantiate(heroTemplate, nullptr);
  auto* hero = node->GetComponent<HeroController>();
  Collider* shape = hero && hero->myCollider ? hero->myCollider->GetComponent<Collider>() : nullptr;
  if (!shape) {
    errors.push_back(where + ": the hero needs a HeroController whose 'myCollider' carries a BoxCollider");
    return false;
  }
  Modules::mainCharacter = node;
  Modules::statusGame = StatusGame::play;
  hero->ReStart();

  // Frames until `done` holds, calling `each` after every frame; false when it never does.
  auto until = [&](const std::function<bool()>& done, const std::function<void()>& each, int& frames) {
    // The count starts at 1 and the test follows the frame, so on success it equals the frames
    // run: a move done after the 12th frame gives 12, or 0.2 s.
    for (frames = 1; frames <= kMaxFrames; ++frames) {
      scene.Frame(kFrame);
      if (each) each();
      if (done()) return true;
    }
    return false;
  };
  auto settle = [&] {
    for (int i = 0; i < 30; ++i) scene.Frame(kFrame);
  };
  auto feet = [&] { return shape->bounds().Min().y; };
  bool ok = true;
  auto fail = [&](const std::string& move) {
    errors.push_back(where + ": the hero's " + move + " does not end within " +
                     std::to_string(kMaxFrames / 60) + " s on a flat floor");
    ok = false;
  };

  settle();
  Bounds standing = shape->bounds();
  // Jump heights are taken relative to the settled feet, so the collider's resting offset from the
  // floor does not enter them.
  float ground = standing.Min().y;
  int frames = 0;

  hero->MoveUp(false);
  std::vector<float> jump;
  // One sample per frame, taken after it: entry 0 is the height at 1/60 s, entry 11 at 0.2 s. Feet
  // below the standing level count as 0.
  if (until([&] { return hero->doneJumpHero && !hero->mesStartJump; },
            [&] { jump.push_back(std::max(0.0f, feet() - ground)); }, frames)) {
    jump.back() = 0;  // landed
    reach.jumpFeet = std::move(jump);
    reach.jumpSampleSeconds = kFrame;
  } else {
    fail("jump");
  }

  settle();
  hero->MoveRight(false);
  if (until([&] { return !hero->mesStartMove; }, nullptr, frames))
    reach.laneChangeSeconds = frames * kFrame;
  else
    fail("lane change");

  settle();
  hero->MoveDown(false);
  // Starts at the standing height and keeps the smallest seen, so the roll's height is that of its
  // lowest frame.
  float low = standing.Size().y;
  if (until([&] { return !hero->isDown; }, [&] { low = std::min(low, shape->bounds().Size().y); }, frames)) {
    reach.rollSeconds = frames * kFrame;
    reach.rollHeight = low;
  } else {
    fail("roll");
  }

  // Written even when a move failed; the failed move's own fields keep what the caller passed in.
  reach.heroHeight = standing.Size().y;
  reach.heroHalfWidth = standing.extents.x;
  return ok;
}

}  // namespace dashra
