// The hero's two rides out of the normal run: the hot-air balloon (up to balloonHeight, a new
// scene below, down again) and the bonus road (a jump into the transition, the road run backwards
// past the parked camera, then forwards under the hero, and the drop back onto a normal track).

#include <algorithm>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/CameraController.hpp"
#include "world/ChangeHeightFog.hpp"
#include "world/EnemyController.hpp"
#include "world/ShadowFixed.hpp"
#include "world/TerrainController.hpp"

namespace dashra {

namespace {

constexpr const char* kBonusShowState = "BGEffectBonusRoadShow";  // the transition covers the screen
constexpr float kBonusPoll = 0.1f;                                // seconds between checks of it
constexpr float kBalloonLeftFor = 3.0f;  // seconds the balloon stays where the hero landed
constexpr float kTiltRate = 70.0f;       // degrees per second the camera levels during a climb
const Vector3 kBonusCameraPoint{0, 19.5f, -5.5f}, kBonusCameraAngle{25, 0, 0};

ChangeHeightFog* HeightFog(Scene& scene) {
  if (CameraController* cam = CameraController::Main())
    if (ChangeHeightFog* fog = cam->GetNode().GetComponent<ChangeHeightFog>()) return fog;
  return scene.Root().GetComponentInChildren<ChangeHeightFog>(true);
}

Animator* BonusPanelAnimator() {
  return Modules::panelBGEffectBonus ? Modules::panelBGEffectBonus->GetComponent<Animator>() : nullptr;
}

// Whether the transition covers the screen; without a transition panel there is nothing to wait for.
bool BonusPanelShowing() {
  Animator* animator = BonusPanelAnimator();
  return !animator || animator->IsInState(kBonusShowState);
}

void TriggerBonusPanel(const char* trigger) {
  if (Animator* animator = BonusPanelAnimator()) animator->SetTrigger(trigger);
}

}  // namespace

// ------------------------------------------------------------------ balloon

void HeroController::FlyBalloon() {
  checkFalling = false;
  if (CameraController* cam = CameraController::Main()) cam->ResetTimeFollow();
  speedFlying = numSpeedAct * speedBalloonFly;
  SetRigibodyDriven(false);
  mesFlyBalloon = true;
  isFlying = false;
  if (ChangeHeightFog* fog = HeightFog(GetScene())) fog->SetEnabled(true);
  runTimeFlying = 0;
}

void HeroController::UpdateBalloonFlight() {
  if (!mesFlyBalloon) return;
  Node& n = GetNode();
  Vector3 p = n.Position();
  float dt = Time::deltaTime;
  if (p.y < balloonHeight) {
    p = Vector3::MoveTowards(p, {p.x, balloonHeight, 0}, speedFlying * dt);
    n.SetPosition(p);
    if (CameraController* cam = CameraController::Main())
      cam->deltaAngle.x = std::max(0.0f, cam->deltaAngle.x - kTiltRate * dt);
    if (p.y < balloonHeight) return;
  }
  if (!isFlying) {
    // High above everything, the track below changes to another scene.
    isFlying = true;
    if (TerrainController* track = TerrainController::Current()) track->SetNewScene(-1);
  }
  runTimeFlying += dt;
  if (runTimeFlying >= timeFlying) SetFallBalloon();
}

void HeroController::SetFallBalloon() {
  LiftSlowDown();
  checkFalling = true;
  isFlying = false;
  mesFlyBalloon = false;
  SetRigibodyNormal();
  if (CameraController* cam = CameraController::Main()) cam->deltaPoint = deltaPointBeforeBalloon_;
  RestoreCameraTilt();
}

void HeroController::LandBalloon(Node* landedOn) {
  HandleOnTerrain();
  PlayAniBalloon(TypeAniRun::balloonDown);
  // The run resumes when the landing has ended, with or without a landing clip.
  mesAniRunNow = TypeAniRun::balloonDown;
  if (myHotAirBalloon) {
    if (landedOn) myHotAirBalloon->SetParent(landedOn, true);
    // A scene-timed removal rather than one of the hero's calls, which a crash would cancel and
    // leave the balloon on a segment that comes back again and again.
    Destroy(myHotAirBalloon, kBalloonLeftFor);
    myHotAirBalloon = nullptr;
  }
  if (ChangeHeightFog* fog = HeightFog(GetScene())) {
    fog->ResetValue();
    fog->SetEnabled(false);
  }
}

void HeroController::DestroyBalloon() {
  if (!myHotAirBalloon) return;
  Destroy(myHotAirBalloon);
  myHotAirBalloon = nullptr;
}

// ------------------------------------------------------------------ bonus road

void HeroController::SetHeroShown(bool shown) {
  if (ShadowFixed* shadow = GetNode().GetComponent<ShadowFixed>()) shadow->SetActiveShadow(shown);
  for (auto& child : GetNode().Children()) child->SetActive(shown);
}

void HeroController::BonusRoadTop() {
  Node& n = GetNode();
  if (!bonusShown_) {
    if (!BonusPanelShowing()) return;
    // Behind the transition: the hero goes out of sight and the track becomes the bonus road.
    bonusShown_ = true;
    hideMeshBonus = true;
    SetHeroShown(false);
    numberLaneOld = numberLaneNew = 0;
    Vector3 p = n.Position();
    n.SetPosition({0, p.y, p.z});
    if (EnemyController* chaser = EnemyController::Main()) chaser->HideMesh();
    if (TerrainController* track = TerrainController::Current()) track->SetBonusScene();
    if (CameraController* cam = CameraController::Main())
      cam->SetPointAngle(kBonusCameraPoint, kBonusCameraAngle, Modules::timeShowChest, 1.0f);
    if (hooks.playMusic) hooks.playMusic(Modules::audioRoadBonus);
    TriggerBonusPanel("TriClose");
    return;
  }
  if (!Modules::startBonusRoad) return;
  // The road now runs forwards under the hero: back into play, and down onto it.
  Modules::statusGame = StatusGame::play;
  Modules::startBonusRoad = false;
  mesStartMove = mesStartBack = false;
  doneMoveLeftRight = doneBackHero = true;
  addMoreMove = 0;
  hideMeshBonus = false;
  SetHeroShown(true);
  SetAniFalling();
  if (CameraController* cam = CameraController::Main()) cam->ResetTimeFollow();
}

void HeroController::SetDownBonusRoad(int t) {
  if (Modules::statusGame == StatusGame::bonusEffect) return;
  overBonusRoad = true;
  Modules::statusGame = StatusGame::bonusEffect;
  switch (t) {
    case 1:
      CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1.0f, 0, -1);
      break;
    case 2:
      PlayAniIdle();
      break;
    default:
      SetAniFalling();
      break;
  }
  if (Node* panel = Modules::panelBGEffectBonus) {
    panel->SetActive(true);
    TriggerBonusPanel("TriOpen");
  }
  CancelInvoke("CheckEffectBonusDone");
  Invoke("CheckEffectBonusDone", kBonusPoll, [this] { CheckEffectBonusDone(); });
}

void HeroController::CheckEffectBonusDone() {
  if (!BonusPanelShowing()) {
    Invoke("CheckEffectBonusDone", kBonusPoll, [this] { CheckEffectBonusDone(); });
    return;
  }
  LiftSlowDown();
  Modules::useBonus = false;
  Modules::SetAllowHoverbike(true);
  numberLaneOld = numberLaneNew = 0;
  Node& n = GetNode();
  n.SetPosition({0, jumpCableHeight, 0});
  oldPointBefore = n.Position();
  mesStartMove = mesStartJump = mesStartBack = false;
  doneMoveLeftRight = doneBackHero = true;
  doneJumpHero = false;
  addMoreMove = 0;
  checkFalling = true;
  SetAniFalling();
  SetRigibodyNormal();
  AddForceHero(7);
  if (Modules::distanceEnemy < 2) {
    if (EnemyController* chaser = EnemyController::Main()) chaser->ShowMesh();
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  }
  if (CameraController* cam = CameraController::Main()) cam->ResetTimeFollow();
  if (TerrainController* track = TerrainController::Current()) track->SetNewScene(-1);
  Modules::runAffterDownBonus = true;
  if (hooks.playMusic) hooks.playMusic(Modules::audioBackgrond);
  TriggerBonusPanel("TriClose");
  Modules::statusGame = StatusGame::play;
  overBonusRoad = false;
}

}  // namespace dashra
