// The hero's contacts: how a touch is judged, stumbles and the chaser's distance, backing off to
// the lane left, crashes, the hoverboard absorbing one, leaving a floor and the end of a race.

#include <algorithm>
#include <cmath>

#include "core/GameLayers.hpp"
#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Collider.hpp"
#include "platform/engine/Collision.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/CameraController.hpp"
#include "world/EnemyController.hpp"
#include "world/ItemInformation.hpp"

namespace dashra {

namespace {

constexpr float kGatherRadius = 15;  // obstacles gathered around the hero when a back-off starts

bool InRun() {
  return Modules::statusGame == StatusGame::play || Modules::statusGame == StatusGame::flyScene;
}

const char* KindName(TypeCollider kind) {
  switch (kind) {
    case TypeCollider::top:
      return "top";
    case TypeCollider::bottom:
      return "bottom";
    case TypeCollider::right:
      return "right";
    case TypeCollider::left:
      return "left";
    case TypeCollider::front:
      return "front";
    case TypeCollider::slower:
      return "slower";
  }
  return "?";
}

BarrierInformation* InfoOf(const Collision& c) {
  Node* other = c.OtherNode();
  return other ? other->GetComponent<BarrierInformation>() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ judging a contact

TypeCollider HeroController::ClassifyContact(const Collision& collision) {
  Collider* other = collision.collider;
  BarrierInformation* info = InfoOf(collision);
  Bounds box = other ? other->bounds() : Bounds{};
  TypeCollider kind = TypeCollider::front;
  if (collision.contactCount > 0) {
    Vector3 p = collision.point;
    const Node* shape = myCollider ? myCollider : NodePtr();
    Vector3 local = shape->InverseTransformPoint(p);
    float floor = isDown ? -0.1f : -0.4f;
    bool fromLaneLeft = std::fabs(box.center.x - oldPointBefore.x) <= 1.5f;
    if (local.y < floor) {
      kind = TypeCollider::bottom;
      // A touch at the feet more than 1.5 below the top of an obstacle is its side, not its top.
      if (info && info->typeBarrier != TypeBarrier::neverFall && p.y < box.Max().y - 1.5f)
        kind = TypeCollider::front;
    } else if (local.x < -0.05f || local.x > 0.05f) {
      kind = local.x < 0 ? TypeCollider::left : TypeCollider::right;
      if (fromLaneLeft) kind = TypeCollider::front;
    } else {
      kind = TypeCollider::front;
      if (box.center.z < GetNode().Position().z ||
          (info && info->typeBarrier == TypeBarrier::neverFall && fromLaneLeft))
        kind = TypeCollider::bottom;
    }
  }
  auto wallRule = [&] {
    if (info->isWallLeft)
      kind = TypeCollider::left;
    else if (info->isWallRight)
      kind = TypeCollider::right;
    else if (kind == TypeCollider::bottom)
      checkEnterExitCol = collision.OtherNode();
  };
  if (!info) {
    if (kind == TypeCollider::bottom) checkEnterExitCol = collision.OtherNode();
  } else if (info->typeBarrier == TypeBarrier::slowSpeed) {
    kind = TypeCollider::slower;
  } else if (info->typeBarrier == TypeBarrier::alwaysFall) {
    kind = TypeCollider::front;
    wallRule();
  } else if (kind == TypeCollider::bottom || kind == TypeCollider::front) {
    wallRule();
  }
  return kind;
}

void HeroController::NoteContact(const char* event, const Node* other) {
  contactLog.Add({Time::time, event, other ? other->name : std::string(), GetNode().Position()});
}

void HeroController::OnCollisionEnter(const Collision& collision) {
  if (onlyShowMenu >= 1 || !collision.collider) return;
  if (!InRun()) {
    checkEnterExitCol = collision.OtherNode();
    return;
  }
  doneJumpHero = true;
  if (Modules::statusGame != StatusGame::flyScene && handleJumpSkisWall == 0) mesAniRunNow = TypeAniRun::none;
  typeCollider = ClassifyContact(collision);
  NoteContact(KindName(typeCollider), collision.OtherNode());
  if (FlightActive()) return;
  ActOnContact(typeCollider, collision, InfoOf(collision));
}

void HeroController::ActOnContact(TypeCollider kind, const Collision& collision, BarrierInformation* info) {
  switch (kind) {
    case TypeCollider::bottom:
      if (!checkFalling) return;
      if (Modules::statusGame == StatusGame::flyScene) {
        if (mesAniRunNow == TypeAniRun::balloonDriver) {
          LandBalloon(collision.OtherNode());
        } else {
          // Down from a jump while the balloon's rise plays: on the ground, but the ride goes on.
          // Its animation kind is what moves the ride along; running again would wipe it.
          HandleOnTerrain();
        }
        return;
      }
      HandleOnTerrain();
      if (!isDown) SetReturnRunBasic(false);
      AutoControlLast();
      return;
    case TypeCollider::left:
    case TypeCollider::right: {
      bool left = kind == TypeCollider::left;
      if (mesStartBack) {
        // A touch on the side the hero backs away from is the bump it backs off from (the side's
        // next piece at a segment seam, say); one bump is one stumble.
        if ((left ? -1 : 1) != sightCheckBack) return;
        // Bumped again while bouncing back: thrown against the obstacle.
        if (Modules::useSkis)
          RebornSkis();
        else
          ColliderWithBarrier(TypeFalling::backScene);
        return;
      }
      if (handleJumpSkisWall != 0) return;
      if (info && info->supportSkis && Modules::useSkis) {
        JumpHero();
        handleJumpSkisWall = left ? 1 : 2;
        PlayAniWallRide(left);
        PlaySparksSkis(left);
        mesStartMove = false;
        return;
      }
      ColliderObjectSlowSpeed();
      GetCollWhenBack();
      HandleBackHero(1.0f);
      return;
    }
    case TypeCollider::front:
      // Backing off into one of the obstacles gathered for the back-off: thrown against it. The
      // world keeps the hero out of solid boxes, so this is where the hero meets it.
      if (mesStartBack &&
          std::find(listCollCheck.begin(), listCollCheck.end(), collision.collider) != listCollCheck.end()) {
        BackOffIntoObstacle();
        return;
      }
      if (Modules::useSkis) {
        RebornSkis();
      } else if (info) {
        Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
        ColliderWithBarrier(info->typeFalling);
      }
      return;
    case TypeCollider::slower:
      ColliderObjectSlowSpeed();
      // A slowing part throws no one back, so no back-off ends the stop: it lasts as long as
      // backing off one lane would.
      if (Modules::speedAddMoreUse < 1 && !mesStartBack) {
        CancelInvoke("EndStumble");
        Invoke("EndStumble", moveLeftRight / (numSpeedAct * speedMoveBack), [this] {
          if (!mesStartBack) LiftSlowDown();
        });
      }
      return;
    case TypeCollider::top:
      return;
  }
}

void HeroController::OnCollisionExit(const Collision& collision) {
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play) return;
  NoteContact("exit", collision.OtherNode());
  if (!collision.OtherNode() || collision.OtherNode() != checkEnterExitCol) return;
  if (mesStartMove || mesStartJump || mesStartBack) return;
  SetRigibodyNormal();
  AddForceHero(7);
  if (isDown || CheckNearGround(5.5f)) return;
  checkFalling = true;
  SetAniFalling();
  if (CameraController* cam = CameraController::Main()) cam->ResetTimeFollow();
}

// ------------------------------------------------------------------ stumbles

void HeroController::ColliderObjectSlowSpeed() {
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES") return;
  Modules::distanceEnemy -= 1;
  if (Modules::distanceEnemy <= 0) {
    if (Modules::useSkis) {
      LoseBoard();
      Modules::distanceEnemy = 2;
      statusHero = StatusHero::run;
    } else {
      ColliderWithBarrier(TypeFalling::policeCatch);
    }
  } else if (!FlightActive()) {
    Modules::speedAddMoreUse = Modules::speedSlowCollider;
    // Each stumble forgives itself after a while; a later stumble does not cancel earlier ones.
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  }
  Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

void HeroController::UpdateFarEnemy() {
  Modules::distanceEnemy = std::min(Modules::distanceEnemy + 1, 2);
}

// ------------------------------------------------------------------ backing off

void HeroController::GetCollWhenBack() {
  listCollCheck =
      GetScene().Physics().OverlapSphere(GetNode().Position(), kGatherRadius, 1u << kLayerBarrier);
}

void HeroController::BackHero(float t) {
  RemoveForceHero(true);
  addMoreMove = 0;  // the bump undoes the move a pending swipe was to follow
  speedBack = numSpeedAct * speedMoveBack * t;
  numberLaneNew = numberLaneOld;
  sightCheckBack = oldPointBefore.x < GetNode().Position().x ? -1 : 1;
  doneBackHero = false;
  if (Rigidbody* body = Body()) {
    body->simulated = true;
    body->useGravity = false;
    body->interpolate = true;
  }
  mesStartBack = true;
  mesStartMove = false;
}

void HeroController::HandleBackHero(float t) {
  if (mesStartBack) return;
  BackHero(t);
  mesStartMove = false;
}

bool HeroController::GatheredShapeHoldsHero() {
  if (listCollCheck.empty()) return false;
  Vector3 p = GetNode().Position();
  // Only shapes that are still in the world are read: the live query vouches for them.
  std::vector<Collider*> live = GetScene().Physics().OverlapSphere(p, kGatherRadius * 4, 1u << kLayerBarrier);
  for (Collider* c : live) {
    if (std::find(listCollCheck.begin(), listCollCheck.end(), c) == listCollCheck.end()) continue;
    Bounds b = c->bounds();
    // Strictly inside: standing on a part's top face is not being inside it.
    Vector3 lo = b.Min(), hi = b.Max();
    constexpr float e = 0.01f;
    if (p.x > lo.x + e && p.x < hi.x - e && p.y > lo.y + e && p.y < hi.y - e && p.z > lo.z + e &&
        p.z < hi.z - e)
      return true;
  }
  return false;
}

bool HeroController::BackOffBlocked() const {
  return SolidAgainst({static_cast<float>(sightCheckBack), 0, 0});
}

void HeroController::EndBackOffHere() {
  mesStartBack = false;
  doneBackHero = true;
  listCollCheck.clear();
  LiftSlowDown();
  SetRigibodyNormal();
}

void HeroController::BackOffIntoObstacle() {
  EndBackOffHere();
  if (Modules::useSkis)
    RebornSkis();
  else
    ColliderWithBarrier(TypeFalling::backScene);
}

void HeroController::UpdateBackHero() {
  if (!mesStartBack) return;
  if (Modules::statusGame == StatusGame::flyScene) {
    mesStartBack = false;
    return;
  }
  // Already pressed against something on the way back (shoved beside it, say): the physics would
  // hold the hero there for good.
  bool blocked = BackOffBlocked();
  if (blocked && Modules::statusGame != StatusGame::play) {
    // The slide of a crash stops where the hero was thrown.
    EndBackOffHere();
    return;
  }
  if (blocked || GatheredShapeHoldsHero()) {
    BackOffIntoObstacle();
    return;
  }
  Node& n = GetNode();
  Vector3 p = n.Position();
  Vector3 target{oldPointBefore.x, p.y, 0};
  p = Vector3::MoveTowards(p, target, speedBack * Time::deltaTime);
  n.SetPosition(p);
  if ((target.x - p.x) * sightCheckBack <= 0) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
  LiftSlowDown();
  mesStartBack = false;
  doneBackHero = true;
  handleJumpSkisWall = 0;
  listCollCheck.clear();
  StatusGame s = Modules::statusGame;
  if (s == StatusGame::flyScene || s == StatusGame::bonusEffect || FlightActive()) return;
  Node& n = GetNode();
  Vector3 p = n.Position();
  n.SetPosition({oldPointBefore.x, p.y, 0});
  SetRigibodyNormal();
  if (s == StatusGame::play && typeAniRun == TypeAniRun::runNormal) PlayAniLookBack();
  AddForceHero(7);
}

// ------------------------------------------------------------------ crashes

void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
  if (Modules::statusGame == StatusGame::stop) return;
  if (Modules::useBonus) {
    SetDownBonusRoad(1);
    return;
  }
  mesStartJump = false;
  doneJumpHero = true;
  addMoreMove = 0;
  SetBackObjectFollow();
  HandleBackHero(1.0f);
  // The guide's removal after the guided run's last step is not lost with the other calls.
  if (IsInvoking("RemoveGuide")) ButtonItemBuy::HideGuide();
  CancelInvoke();

  float delay = 1.0f;
  switch (typeDie) {
    case TypeFalling::backScene:
      statusHero = StatusHero::fallB;
      if (CameraController* cam = CameraController::Main()) cam->timeFollow = 0.01f;
      delay = 2.0f;
      break;
    case TypeFalling::back:
    case TypeFalling::front:
      statusHero = StatusHero::fallA;
      break;
    case TypeFalling::policeCatch:
      statusHero = StatusHero::fallC;
      Modules::distanceEnemy = 0;
      if (EnemyController* chaser = EnemyController::Main()) chaser->SetNearFarPoint(false);
      delay = 3.0f;
      break;
  }
  PlayAniCrash(typeDie);
  if (Modules::panelChallenge) Modules::panelChallenge->SetActive(false);
  Modules::statusGame = StatusGame::over;
  Invoke("ShowBoxSaveMe", delay, [this] { ShowBoxSaveMe(); });
}

void HeroController::ClearAround() {
  float range = Modules::rangeReborn * Modules::speedGame;
  std::vector<Collider*> around = GetScene().Physics().OverlapSphere(GetNode().Position(), range);
  // Hiding a part ends its contacts at once; gather first, then hide.
  std::vector<Node*> hide;
  for (Collider* c : around) {
    Node& part = c->GetNode();
    if (BarrierInformation* info = part.GetComponent<BarrierInformation>()) {
      if (info->neverDestroy || !info->parentBarrier) continue;
      if (BarrierController* whole = info->parentBarrier->GetComponent<BarrierController>())
        whole->ResetBarrier();
      hide.push_back(info->parentBarrier);
      continue;
    }
    if (ItemInformation* item = part.GetComponentInParent<ItemInformation>()) {
      TypeItems t = item->typeItem;
      if (t == TypeItems::nextGate || t == TypeItems::startTunner || t == TypeItems::endTunner) continue;
      item->ResetItem();
      hide.push_back(item->NodePtr());
    }
  }
  for (Node* n : hide) n->SetActive(false);
}

void HeroController::LoseBoard() {
  // The board goes with its panel; a board without one (no in-run interface) goes at once rather
  // than taking every crash that follows.
  if (HasProgressPanel(TypeItems::hoverboard))
    RemoveProgress(TypeItems::hoverboard);
  else
    RemoveSkisItem(true);
}

void HeroController::RebornSkis() {
  if (Modules::parSkisCollider) Modules::parSkisCollider->Play();
  Modules::PlayAudioClipFree(Modules::audioParColSkis, false);
  ClearAround();
  LoseBoard();
  Modules::distanceEnemy = 2;
  statusHero = StatusHero::run;
}

void HeroController::ShowBoxSaveMe() {
  if (Modules::statusGame == StatusGame::stop) return;
  if (hooks.stopRecording) hooks.stopRecording();
  if (Modules::startViewOnline) {
    if (hooks.cancelRoom) hooks.cancelRoom();
    return;
  }
  if (Modules::statusGame != StatusGame::over) return;
  MessageBox::Open(Modules::mesSaveMeBox);
  if (hooks.startShowSaveMe) hooks.startShowSaveMe();
}

void HeroController::ShowPanelCrack() {
  Node* panel = Modules::panelCrackGlass;
  if (!panel || panel->ActiveSelf()) return;
  panel->SetActive(true);
  Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
  if (CameraController* cam = CameraController::Main()) cam->ResetTimeFollow();
}

void HeroController::SetStopGame() {
  SetRigibodyNormal();
  PlayAniIdle();
  statusHero = StatusHero::fallB;
  Modules::statusGame = StatusGame::stop;
  if (hooks.stopRecording) hooks.stopRecording();
  CancelInvoke();
}

void HeroController::SetBackObjectFollow() {
  if (CameraController* cam = CameraController::Main()) {
    cam->ResetTimeFollow();
    cam->SetObjectFollow(NodePtr());
  }
  if (itemCamera) {
    Destroy(itemCamera);
    itemCamera = nullptr;
  }
}

}  // namespace dashra
