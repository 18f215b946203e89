/*
 * Steers the chaser by replaying the hero's recent positions and states. ReStart clears the record
 * and measures the offset to keep; FixedUpdate records a sample and turns the oldest one into a
 * target point and state; Update eases the node towards that point and starts the matching clip.
 * Depth is handled apart: Update slides the node along z when Modules::distanceEnemy changes.
 */
#include "world/EnemyController.hpp"

#include <algorithm>
#include <cmath>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

namespace {
// Awake adds and OnDestroy removes each chaser, so no destroyed one stays listed and Main meets
// the earliest awakened first.
std::vector<EnemyController*>& Chasers() {
  static std::vector<EnemyController*> live;
  return live;
}

StatusHero HeroState(const Node* hero) {
  const HeroController* h = hero ? hero->GetComponent<HeroController>() : nullptr;
  return h ? h->statusHero : StatusHero::run;
}
}  // namespace

EnemyController* EnemyController::Main() {
  for (EnemyController* c : Chasers())
    if (&c->GetScene() == Scene::Current()) return c;
  return nullptr;
}

void EnemyController::RemapReferences(const CloneMap& map) {
  aniEnemy = map.Remap(aniEnemy);
  myHero = map.Remap(myHero);
}

void EnemyController::Awake() {
  Chasers().push_back(this);
  if (!aniEnemy) aniEnemy = GetNode().GetComponentInChildren<Animation>(true);
}

void EnemyController::OnDestroy() {
  std::erase(Chasers(), this);
}

void EnemyController::Start() {
  PlayClip(aniIdleStart, true, 1.0f);
}

// Over and stop count as live, because Update still has to play the end pose then.
bool EnemyController::Live() {
  if (Time::timeScale <= 0) return false;
  StatusGame s = Modules::statusGame;
  return s != StatusGame::menu && s != StatusGame::start && s != StatusGame::pause;
}

void EnemyController::ReStart(bool firstStart) {
  overGame = false;
  stepHero.clear();
  aniHero.clear();
  myHero = Modules::mainCharacter;
  // Must come before the offset is taken: it puts the chaser at pointX and at the hero's height,
  // so detalPoint.y comes out 0.
  SetNearFarPoint(true);
  if (myHero) detalPoint = myHero->Position() - GetNode().Position();
  if (!firstStart)
    CallAniNew(aniRun, StatusHero::run, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
  Node& n = GetNode();
  Vector3 p = n.Position();
  Node* hero = myHero ? myHero : Modules::mainCharacter;
  bool near = Modules::distanceEnemy < 2;
  p = {newPointX ? pointX : p.x, hero ? hero->Position().y : p.y, near ? pointZNear : pointZFar};
  n.SetPosition(p);
  // Without this, Update would ease the node back towards the target of the previous run.
  pointNewEnemy = p;
  if (near)
    ShowMesh();
  else
    HideMesh();
}

void EnemyController::SetMeshShown(bool shown) {
  for (auto& child : GetNode().Children()) child->SetActive(shown);
}

void EnemyController::ShowMesh() {
  if (Modules::useBonus) return;
  SetMeshShown(true);
}

void EnemyController::HideMesh() {
  SetMeshShown(false);
}

void EnemyController::CallAniNew(const ClipPtr& clip, StatusHero state, bool loop, float speedMore,
                                 float speedAdd, float maxSpeed) {
  mesRunAniNow = state;
  float speed = numEditSpeed * speedMore + speedAdd;
  // A maxSpeed of -1 means no cap. With base 0.75, speedMore 1 and speedAdd 0.5 the speed is 1.25,
  // or 1.2 under a cap of 1.2.
  if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
  PlayClip(clip, loop, speed);
}

void EnemyController::PlayClip(const ClipPtr& clip, bool loop, float speed) {
  if (!aniEnemy || !clip) return;
  AnimationState& s = aniEnemy->State(clip);
  s.speed = speed;
  s.time = 0;
  s.wrapMode = loop ? WrapMode::loop : WrapMode::once;
  aniEnemy->Play(clip);
}

float EnemyController::CallAniMenu(const ClipPtr& clip, float speed) {
  if (!aniEnemy || !clip || speed <= 0) return 0;
  PlayClip(clip, true, speed);
  return clip->length / speed;
}

void EnemyController::FixedUpdate() {
  if (!Live() || !myHero) return;
  stepHero.push_back(myHero->Position());
  aniHero.push_back(HeroState(myHero));
  // With a delay of 10 the first nine steps just record; from the tenth on, each step adds one
  // sample and uses up the oldest, taken nine steps before.
  if (static_cast<int>(stepHero.size()) < timeDelayFollow) return;
  Vector3 d = stepHero.front() - detalPoint;
  float z = GetNode().Position().z;
  if (Modules::statusGame == StatusGame::over) {
    const HeroController* hero = myHero->GetComponent<HeroController>();
    float x = hero ? hero->oldPointBefore.x : d.x;
    pointNewEnemy = {x, d.y, z};
  } else {
    pointNewEnemy = {d.x, d.y, z};
  }
  mesRunAniNow = aniHero.front();
  stepHero.erase(stepHero.begin());
  aniHero.erase(aniHero.begin());
}

void EnemyController::Update() {
  if (!Live()) return;
  StatusGame s = Modules::statusGame;
  StatusHero heroState = HeroState(myHero ? myHero : Modules::mainCharacter);

  // overGame holds this to one pass until ReStart clears it, even when no pose fits the hero's
  // state.
  if ((s == StatusGame::over || s == StatusGame::stop) && !overGame) {
    if (heroState == StatusHero::fallC)
      PlayClip(aniAttack, false, 1.0f);
    else if (heroState == StatusHero::fallB || heroState == StatusHero::fallA)
      PlayClip(aniStan, false, 1.0f);
    overGame = true;
    if (onReportScreen) onReportScreen("Over Game");
  }

  int distance = Modules::distanceEnemy;
  // A distance of 0 starts no slide and leaves the remembered value, so coming back to the same
  // distance does not replay the siren.
  if (distance != oldDistanceEnemy && distance != 0) {
    oldDistanceEnemy = distance;
    mesMoveNearFar = true;
    speedMove = speedMoveNearFar * Modules::speedGame;
    if (distance >= 2) {
      if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoFar, false);
      pointFinalMove = pointZFar;
      sightCheckMove = -1;
    } else {
      if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoNear, false);
      pointFinalMove = pointZNear;
      sightCheckMove = 1;
      ShowMesh();
    }
  }

  Node& n = GetNode();
  float dt = Time::deltaTime;
  if (mesMoveNearFar) {
    Vector3 p = n.Position();
    p = Vector3::MoveTowards(p, {p.x, p.y, pointFinalMove}, speedMove * dt);
    n.SetPosition(p);
    // The sign makes one test serve both ways: from -30 to -5 the product falls from 25 to 0, and
    // from -5 to -30 likewise. The mesh is hidden on arrival, so the chaser can be seen falling
    // back.
    if ((pointFinalMove - p.z) * sightCheckMove <= 0) {
      mesMoveNearFar = false;
      if (sightCheckMove < 0) HideMesh();
    }
  }

  Vector3 p = n.Position();
  // Keeps the z just set by the slide; a 0.02 second frame closes 40% of the sideways and vertical
  // gap.
  n.SetPosition(Vector3::Lerp(p, {pointNewEnemy.x, pointNewEnemy.y, p.z}, 20.0f * dt));

  if (s == StatusGame::play && mesRunAniNow != mesRunAniOld) {
    switch (mesRunAniNow) {
      case StatusHero::fall:
        PlayClip(aniFall, false, 1.0f);
        break;
      case StatusHero::jump:
        PlayClip(aniJump, false, 1.0f);
        break;
      case StatusHero::run:
        CallAniNew(aniRun, mesRunAniNow, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
        break;
      default:
        break;
    }
    mesRunAniOld = mesRunAniNow;
  }

  // Covers a clip that ended without a change of state, such as a long jump; a finished fall is
  // not replayed.
  if (s != StatusGame::over && aniEnemy && !aniEnemy->IsPlaying() && mesRunAniNow != StatusHero::fall) {
    if (mesRunAniNow == StatusHero::jump)
      PlayClip(aniJump, false, 1.0f);
    else if (mesRunAniNow == StatusHero::run)
      CallAniNew(aniRun, mesRunAniNow, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
  }
}

}  // namespace dashra
