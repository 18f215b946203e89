// The hero's commands, scripted motion, probes and per-frame order.

#include "hero/HeroController.hpp"

#include <cmath>

#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/BarrierInformation.hpp"
#include "world/BonusRoadDown.hpp"
#include "world/CameraController.hpp"

namespace dashra {

namespace {

// The probes never see the hero's own shapes or the interface.
unsigned ProbeMask() {
  return kAllLayers & ~(1u << kLayerHero) & ~(1u << kLayerUi);
}

CameraController* FollowCamera() {
  return CameraController::Main();
}

void ResetCameraLag() {
  if (CameraController* cam = FollowCamera()) cam->ResetTimeFollow();
}

void SetCameraLag(float lag) {
  if (CameraController* cam = FollowCamera()) cam->timeFollow = lag;
}

bool IsGuidedRun() {
  return Modules::gameGuide == "YES";
}

}  // namespace

// True for the three items that carry the hero on a driven body. The balloon and the bonus rise
// are told by statusGame instead, so callers that care test for those separately.
bool HeroController::FlightActive() {
  return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

// Looked up afresh on each call, so no pointer is left over when SetupShowMenu destroys the body.
// Callers must test for null.
Rigidbody* HeroController::Body() const {
  return NodePtr() ? GetNode().GetComponent<Rigidbody>() : nullptr;
}

Vector3 HeroController::ProbeOrigin() const {
  return pointCheckRay ? pointCheckRay->Position() : GetNode().Position();
}

// Points a cloned hero at its own nodes and components. A new pointer field that refers into the
// hero needs a line here, or the clone would keep using the original's object.
void HeroController::RemapReferences(const CloneMap& map) {
  pointCheckRay = map.Remap(pointCheckRay);
  myCollider = map.Remap(myCollider);
  myAnimation = map.Remap(myAnimation);
  itemCamera = map.Remap(itemCamera);
  mySkis = map.Remap(mySkis);
  skisNow = map.Remap(skisNow);
  skisHide = map.Remap(skisHide);
  myHotAirBalloon = map.Remap(myHotAirBalloon);
  modelIdelStun = map.Remap(modelIdelStun);
  modelIdelWin = map.Remap(modelIdelWin);
  modelIdelLose = map.Remap(modelIdelLose);
  for (Node*& n : listObjectHide) n = map.Remap(n);
  // Shapes gathered by the original belong to its world; a copy starts without them.
  listCollCheck.clear();
}

// ------------------------------------------------------------------ lifecycle

void HeroController::Awake() {
  if (!myAnimation) myAnimation = GetNode().GetComponentInChildren<Animation>(true);
}

void HeroController::Start() {
  // Records the upright shape once. A second recording during a roll would take the halved size as
  // the upright one. Without a collider node the flag stays unset, so a later call can still
  // record.
  if (recordedCollider_ || !myCollider) return;
  recordedCollider_ = true;
  originScaleY = myCollider->localScale.y;
  originScaleX = myCollider->localScale.x;
  originPointY = myCollider->localPosition.y;
}

void HeroController::Update() {
  if (onlyShowMenu >= 1 || Modules::statusGame == StatusGame::stop) return;
  // Runs before the motion steps: an ended clip may release a buffered command here, and its move
  // or jump then starts in this same frame.
  ReturnRunBasic();
  UpdateMoveLeftRight();
  UpdateJump();
  UpdateBackHero();
  UpdateBalloonFlight();
  // JumpHero puts the body to sleep while stopping it; a sleeping body is woken here on the next
  // update.
  if (Rigidbody* body = Body(); body && body->IsSleeping()) body->WakeUp();

  if (Modules::statusGame != StatusGame::play) return;
  Vector3 p = GetNode().Position();
  // A drop from the bonus road ends the bonus, not the run. The limit of -5 is reached well before
  // the -50 below, and the return skips that test for this frame.
  if (Modules::useBonus && p.y < -5) {
    SetDownBonusRoad(0);
    return;
  }
  if (p.y < -50 || p.x > 10 || p.x < -10) LeaveWorld();
}

void HeroController::LeaveWorld() {
  Modules::startViewOnline = false;
  if (hooks.resetRoomOnline) hooks.resetRoomOnline();
  // Set before the hook is called, so the hook finds the run already over. It also keeps Update
  // from coming here again, as its limits are tested in play only.
  Modules::statusGame = StatusGame::over;
  if (hooks.handleGameOver) hooks.handleGameOver();
}

// Tells whether a barrier or terrain touches the given face of the hero's shape. The side must be
// a unit vector along one axis; without a collider the answer is false.
bool HeroController::SolidAgainst(Vector3 side) const {
  const Collider* own = myCollider ? myCollider->GetComponent<Collider>() : nullptr;
  if (!own) return false;
  // A thin slab along that face of the collision shape, short of the shape's other faces, so that
  // what the hero stands on or runs past does not count.
  constexpr float reach = 0.05f, inset = 0.1f;
  Bounds shape = own->bounds();
  Vector3 e = shape.extents;
  auto across = [&](float along, float extent) {
    return along != 0 ? reach * 0.5f : std::max(0.0f, extent - inset);
  };
  // For side up and extents (0.5, 1, 0.5) the half size is (0.4, 0.025, 0.4) and the centre lies
  // 1.025 above the shape's, so the slab covers the first 0.05 beyond the top face.
  Vector3 half{across(side.x, e.x), across(side.y, e.y), across(side.z, e.z)};
  Vector3 centre =
      shape.center + Vector3{side.x * (e.x + half.x), side.y * (e.y + half.y), side.z * (e.z + half.z)};
  unsigned solids = (1u << kLayerBarrier) | (1u << kLayerTerrain);
  return !GetScene().Physics().OverlapBox(centre, half, solids, false).empty();
}

// ------------------------------------------------------------------ physics modes

void HeroController::AddForceHero(float v) {
  Rigidbody* body = Body();
  if (!body) return;
  // Old motion is cleared first, so the downward speed is replaced, not added to: v = 20 with
  // speedGame 1.5 and numSpeedAct 1 gives 30.
  body->velocity = {};
  body->angularVelocity = {};
  body->AddForce(Vector3::Down() * (v * Modules::speedGame * numSpeedAct), ForceMode::velocityChange);
  body->WakeUp();
}

void HeroController::RemoveForceHero(bool sleep) {
  Rigidbody* body = Body();
  if (!body) return;
  body->velocity = {};
  body->angularVelocity = {};
  if (sleep) body->Sleep();
}

// Hands the hero back to gravity and solid contacts. Falls and rolls call it before AddForceHero,
// since a jump or flight has switched gravity off.
void HeroController::SetRigibodyNormal() {
  if (Rigidbody* body = Body()) {
    body->simulated = true;
    body->isKinematic = false;
    body->useGravity = true;
    body->interpolate = true;
  }
}

void HeroController::SetRigibodyDriven(bool simulated) {
  if (Rigidbody* body = Body()) {
    // Out of the simulation means moved by its placement only (kinematic): the body still meets
    // triggers, so the airborne line can be collected during a flight, and passes through solids.
    body->simulated = true;
    body->isKinematic = !simulated;
    body->useGravity = false;
    body->interpolate = false;
  }
}

void HeroController::LiftSlowDown() {
  // Raises a slowed factor back to 1 but leaves a value above 1 alone.
  if (Modules::speedAddMoreUse < 1) Modules::speedAddMoreUse = 1;
}

// ------------------------------------------------------------------ guided first run

void HeroController::SetGuide(int nextStep, const std::string& textKey, float arrowAngle, bool arrowShown) {
  // The step and text are set even when there is no panel. The arrow is turned or hidden here but
  // not switched on, so once hidden it stays so as far as this method goes.
  Modules::stepGuide = nextStep;
  Modules::ShowGuideText(textKey);
  Node* panel = Modules::panelGameGuide;
  if (!panel) return;
  if (Node* arrow = panel->FindChild("ArrowGuide")) {
    if (arrowShown)
      arrow->SetLocalEulerAngles({0, 0, arrowAngle});
    else
      arrow->SetActive(false);
  }
}

// ------------------------------------------------------------------ lane changes

void HeroController::MoveLeft(bool checkMoreMove) {
  MoveSide(true, checkMoreMove);
}

void HeroController::MoveRight(bool checkMoreMove) {
  MoveSide(false, checkMoreMove);
}

void HeroController::MoveSide(bool left, bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // One command can wait in addMoreMove: 1 left, 2 right, 3 up, 4 down. A newer one replaces it,
  // and AutoControlLast carries it out when the current action ends.
  if (mesStartBack || mesStartMove) {
    if (checkMoreMove) addMoreMove = left ? 1 : 2;
    return;
  }
  bool atEdge = left ? numberLaneOld < 0 : numberLaneOld > 0;
  // In an ordinary run the move goes ahead even from an outer lane: from lane 1 a move right aims
  // at lane 2. The guided run, bonus road and flights refuse it.
  if (atEdge && (IsGuidedRun() || Modules::useBonus || FlightActive())) return;
  if (IsGuidedRun()) {
    if (left && Modules::stepGuide == 0)
      SetGuide(1, "playSwipeRight", 180, true);
    else if (!left && Modules::stepGuide == 1)
      SetGuide(2, "playSwipeUp", 270, true);
  }
  Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
  MoveHero(left);
  // In a jump without a flight item the jump clip keeps playing while the hero changes lane; a
  // falling hero keeps its fall clip too.
  if (!doneJumpHero && !FlightActive()) return;
  if (!checkFalling) PlayAniSideStep(left);
}

void HeroController::MoveHero(bool left) {
  // During a wall move the target falls back to the lane the hero came from, and a further move to
  // the same side is refused: left for 1, right for 2. The opposite move then starts from that old
  // lane.
  if (handleJumpSkisWall != 0) {
    numberLaneNew = numberLaneOld;
    if ((left && handleJumpSkisWall == 1) || (!left && handleJumpSkisWall == 2)) return;
  }
  ResetDown(false, false);
  speedMove = numSpeedAct * speedMoveLeftRight;
  ResetCameraLag();
  Vector3 p = GetNode().Position();
  oldPointBefore = {LaneX(numberLaneOld), p.y, 0};
  doneMoveLeftRight = false;
  numberLaneNew = numberLaneOld + (left ? -1 : 1);
  sightCheckMove = left ? -1 : 1;
  stopMoveLeftRight = false;
  mesStartMove = true;
  addMoreMove = 0;
}

void HeroController::UpdateMoveLeftRight() {
  if (!mesStartMove || stopMoveLeftRight) return;
  // The balloon and the bonus sequence place the hero themselves, so a lane change under way is
  // dropped without snapping to its lane.
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect) {
    mesStartMove = false;
    return;
  }
  Node& n = GetNode();
  Vector3 p = n.Position();
  Vector3 target{LaneX(numberLaneNew), p.y, 0};
  // The target's z is 0, so a hero pushed forward or back is also drawn to z = 0 on the way.
  p = Vector3::MoveTowards(p, target, speedMove * Time::deltaTime);
  n.SetPosition(p);
  // The sign makes one test serve both directions, and also ends a move that was pushed past its
  // lane. Going left to x = -3, a hero at -2.9 gives 0.1 and goes on, while one at -3.2 gives -0.2
  // and is done.
  if ((target.x - p.x) * sightCheckMove <= 0) SetDoneMoveLeftRight();
}

void HeroController::SetDoneMoveLeftRight() {
  handleJumpSkisWall = 0;
  LiftSlowDown();
  mesStartMove = false;
  doneMoveLeftRight = true;
  Node& n = GetNode();
  Vector3 p = n.Position();
  n.SetPosition({LaneX(numberLaneNew), p.y, 0});
  // The lane and the cleared mesStartMove must be in place before AutoControlLast: it tests the
  // lane for the edges, and MoveSide would put the command straight back in the buffer during a
  // move.
  numberLaneOld = numberLaneNew;
  oldPointBefore = n.Position();
  SetFallingAfterAction(true, true);
  AutoControlLast();
}

// ------------------------------------------------------------------ jumps

void HeroController::MoveUp(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // A jump asked for in the air, during a back move or under a clip that forbids it waits as
  // command 3.
  if (mesStartBack || !doneJumpHero || !CheckAniAllowJump()) {
    if (checkMoreMove) addMoreMove = 3;
    return;
  }
  if (IsGuidedRun() && Modules::stepGuide == 2) SetGuide(3, "playSwipeDown", 90, true);
  Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
  JumpHero();
  PlayAniJump();
  statusHero = StatusHero::jump;
}

// Chooses speed, top and camera lag for the rise, which UpdateJump then carries out by placing the
// hero with gravity off. Plain jump values are set first and overridden by the first case that
// matches: bonus road, jumper, rocket, cable, power.
void HeroController::JumpHero() {
  RemoveForceHero(true);
  ResetDown(false, false);
  checkFalling = false;
  Vector3 p = GetNode().Position();
  // A jump that begins during another move keeps the point recorded when that move started.
  if (!mesStartMove && !mesStartJump && !mesStartBack) oldPointBefore = {LaneX(numberLaneOld), p.y, 0};

  if (Rigidbody* body = Body()) {
    body->simulated = true;
    body->isKinematic = false;
  }
  speedJump = numSpeedAct * speedJumpNormal;
  timeLerpJump = 1;
  maxHeightJump = p.y + jumpNormalHeight;
  countTimeFallNormal = 0;
  powerJump_ = false;
  bool flight = false;
  if (Modules::statusGame == StatusGame::bonusEffect && !Modules::runAffterDownBonus) {
    speedJump = numSpeedAct * speedJumpBonus;
    SetRigibodyDriven(false);
    timeLerpJump = 0.02f;
    // This top and those of the three flight items are world heights, not added to the hero's own
    // height as for the plain and power jumps.
    maxHeightJump = jumpBonusHeight;
    flight = true;
    Modules::startBonusRoad = false;
    if (Node* panel = Modules::panelBGEffectBonus) {
      panel->SetActive(true);
      if (Animator* animator = panel->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    }
  } else if (Modules::useJumper) {
    speedJump = numSpeedAct * speedJumpJumper;
    SetRigibodyDriven(false);
    timeLerpJump = 0.03f;
    maxHeightJump = jumpJumperHeight;
    flight = true;
    countTimeFallJumper = 0;
    Modules::PlayAudioClipFree(Modules::audioTrapoline, false);
  } else if (Modules::useRocket) {
    speedJump = numSpeedAct * speedJumpRocket;
    SetRigibodyDriven(false);
    timeLerpJump = 0.02f;
    maxHeightJump = jumpRocketHeight;
    flight = true;
    Modules::PlayAudioClipFree(Modules::audioRocket, false);
  } else if (Modules::useCable) {
    speedJump = numSpeedAct * speedJumpCable;
    SetRigibodyDriven(false);
    timeLerpJump = 0.02f;
    maxHeightJump = jumpCableHeight;
    flight = true;
    Modules::PlayAudioClipFree(Modules::audioCable, false);
  } else if (Modules::usePower) {
    // Sneakers need room above: under a low ceiling the jump stays a plain one.
    auto hit = GetScene().Physics().Raycast(ProbeOrigin(), Vector3::Up(),
                                            std::numeric_limits<float>::infinity(), ProbeMask());
    // With the hero at y = 0 and a power height of 8, the ceiling must be above 11.6. Otherwise
    // the plain values set above stay, and powerJump_ stays false, so the plain hang time applies.
    if (!hit || hit->point.y > p.y + jumpPowerHeight + 3.6f) {
      speedJump = numSpeedAct * speedJumpPower;
      maxHeightJump = p.y + jumpPowerHeight;
      countTimeFallPower = 0;
      powerJump_ = true;
    }
  }
  doneJumpHero = false;
  if (Rigidbody* body = Body()) {
    body->useGravity = false;
    body->interpolate = false;
  }
  mesStartJump = true;
  addMoreMove = 0;
  timeBeginJump = 1.0f;
  // In flight the lag is the factor times the height, 0.02 at y = 10 giving 0.2, and UpdateJump
  // renews it as the hero climbs. Other jumps use the factor itself, 1.
  SetCameraLag(flight ? timeLerpJump * p.y : timeLerpJump);
}

void HeroController::UpdateJump() {
  if (!mesStartJump) return;
  if (Modules::statusGame == StatusGame::flyScene) {
    mesStartJump = false;
    return;
  }
  Node& n = GetNode();
  Vector3 p = n.Position();
  // A ceiling below the jump's height is its top: the physics would hold the hero under it for good.
  // Flights are moved through everything and never meet one.
  Rigidbody* body = Body();
  if (maxHeightJump > p.y && body && !body->isKinematic && SolidAgainst(Vector3::Up())) maxHeightJump = p.y;
  // mesStartJump stays set at the top, so SetFallJumpHero is called each frame until it lets the
  // hero fall.
  if (maxHeightJump - p.y <= 0) {
    SetFallJumpHero();
    return;
  }
  // The divisor grows by 0.01 a frame up to 1.5: the rise slows to two thirds over 50 frames.
  timeBeginJump = std::min(timeBeginJump + 0.01f, 1.5f);
  p = Vector3::MoveTowards(p, {p.x, maxHeightJump, 0}, speedJump / timeBeginJump * Time::deltaTime);
  n.SetPosition(p);
  if (FlightActive() && p.y < maxHeightJump) {
    SetCameraLag(timeLerpJump * p.y);
    if (CameraController* cam = FollowCamera())
      cam->deltaAngle.x = std::max(0.0f, cam->deltaAngle.x - 70.0f * Time::deltaTime);
  }
}

// Decides each frame what happens at the top of a rise. The order matters: a wall move turns into
// a back move, a running flight item holds the hero up, the bonus rise hands over to the road, and
// the rest wait out a hang time before falling.
void HeroController::SetFallJumpHero() {
  if (handleJumpSkisWall != 0) {
    handleJumpSkisWall = 0;
    GetCollWhenBack();
    BackHero(0.5f);
    return;
  }
  LiftSlowDown();
  // The hero stays up as long as one of these panels exists; the fall code below is reached once
  // both have gone.
  if (HasProgressPanel(TypeItems::jetpack) || HasProgressPanel(TypeItems::hoverbike)) return;
  if (Modules::statusGame == StatusGame::bonusEffect && !Modules::runAffterDownBonus) {
    Node& n = GetNode();
    Vector3 p = n.Position();
    n.SetPosition({p.x, jumpBonusHeight, p.z});
    BonusRoadTop();
    return;
  }
  // Hang times count whole frames: with a limit of 0.05 and frames of 0.02 the counter reaches
  // 0.06 on the third call, and the fall starts on the fourth.
  float dt = Time::deltaTime;
  if (Modules::useJumper) {
    if (countTimeFallJumper < timeFallJumper) {
      countTimeFallJumper += dt;
      return;
    }
  } else if (powerJump_) {
    if (countTimeFallPower < timeFallPower) {
      countTimeFallPower += dt;
      return;
    }
  } else if (countTimeFallNormal < timeFallNormal) {
    countTimeFallNormal += dt;
    return;
  }
  mesStartJump = false;
  checkFalling = true;
  // Gravity and solid contacts come back before the push, as the flights left the body kinematic.
  SetRigibodyNormal();
  Vector3 p = GetNode().Position();
  oldPointBefore = {LaneX(numberLaneOld), p.y, 0};
  AddForceHero(7);
  // Flights tied the camera lag to height, so it is reset as they end; a plain jump's lag lasts
  // until a later reset, such as the one on landing.
  if (Modules::useJumper) {
    RemoveJumperItem(true);
    ResetCameraLag();
  } else if (Modules::useRocket) {
    RemoveRocketItem(true);
    ResetCameraLag();
  } else if (Modules::useCable) {
    RemoveCableItem(true);
    ResetCameraLag();
  }
}

// ------------------------------------------------------------------ rolls and falls

void HeroController::MoveDown(bool checkMoreMove) {
  if (Modules::statusGame != StatusGame::play) return;
  // A roll asked for during a roll, a back move or a clip that forbids it waits as command 4.
  if (mesStartBack || isDown || !CheckAniAllowDown()) {
    if (checkMoreMove) addMoreMove = 4;
    return;
  }
  if (IsGuidedRun() && Modules::stepGuide == 3) SetGuide(4, "playUseHoverboard", 0, false);
  Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
  SetRigibodyNormal();
  // Nearly three times the push of an ordinary fall, which uses 7, so a roll in the air brings the
  // hero down quickly.
  AddForceHero(20);
  PlayAniDown();
  SetColliderDown(true);
  isDown = true;
  // A roll cuts a jump short. Without this UpdateJump would go on lifting the hero against the
  // push.
  mesStartJump = false;
  doneJumpHero = true;
  addMoreMove = 0;
  if (handleJumpSkisWall != 0) {
    GetCollWhenBack();
    // mesStartBack was false on entry, so if it is set by now a back move has already begun and a
    // second one must not start over it.
    if (!mesStartBack) {
      BackHero(1.0f);
      mesStartMove = false;
    }
  }
}

void HeroController::SetColliderDown(bool down) {
  if (!myCollider) return;
  // Computed from the recorded values, so repeated calls do not shrink the shape further. For a
  // box one unit high, a scale of 2 at y = 1 becomes 1 at y = 0.5, and its foot stays at 0.
  myCollider->localScale.y = down ? originScaleY * 0.5f : originScaleY;
  myCollider->localPosition.y = down ? originPointY * 0.5f : originPointY;
}

// Ends a roll and restores the upright shape. The result is true when the hero then went into a
// fall, which tells SetReturnRunBasic not to start the run clip.
bool HeroController::ResetDown(bool addFore, bool checkDown) {
  if (!isDown) return false;
  handleJumpSkisWall = 0;
  LiftSlowDown();
  // Cleared before SetFallingAfterAction, which starts no fall while a roll is on.
  isDown = false;
  SetColliderDown(false);
  return SetFallingAfterAction(addFore, checkDown);
}

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
  // In these states the hero is placed by code or still in a jump, so turning gravity on here
  // would pull it out of that motion.
  StatusGame s = Modules::statusGame;
  if (s == StatusGame::flyScene || s == StatusGame::bonusEffect || FlightActive() || mesStartJump ||
      !doneJumpHero)
    return false;
  SetRigibodyNormal();
  if (addFore) AddForceHero(7);
  // Ground more than 5.5 below the probe starts the fall clip, and that is the one case reported
  // as true.
  if (checkDown && !CheckNearGround(5.5f) && !isDown) {
    checkFalling = true;
    SetAniFalling();
    return true;
  }
  return false;
}

bool HeroController::CheckNearGround(float h) const {
  Vector3 origin = ProbeOrigin();
  auto hit = GetScene().Physics().Raycast(origin, Vector3::Down(), std::numeric_limits<float>::infinity(),
                                          ProbeMask());
  // With nothing below, the hero counts as near the ground, so no fall clip starts. On a bonus
  // road tile the trap state decides and the distance is not looked at.
  if (!hit) return true;
  if (const BonusRoadDown* tile = hit->collider->GetNode().GetComponentInParent<BonusRoadDown>())
    return !tile->GetStatusTrap();
  return std::fabs(hit->point.y - origin.y) <= h;
}

float HeroController::GetGroundNear() const {
  // Along the middle lane, through up to five parts that are not ground (stacked crates, say).
  Vector3 origin{0, ProbeOrigin().y, 0};
  float found = 0;
  PhysicsWorld& world = GetScene().Physics();
  for (int cast = 0; cast < 6; ++cast) {
    auto hit = world.Raycast(origin, Vector3::Down(), std::numeric_limits<float>::infinity(), ProbeMask());
    if (!hit) return found;
    found = hit->point.y;
    const Node& node = hit->collider->GetNode();
    const BarrierInformation* info = node.GetComponent<BarrierInformation>();
    // Terrain without barrier data counts as ground, and so does a barrier marked neverDestroy.
    // After six casts without either, the lowest point hit is returned, or 0 if nothing was hit at
    // all.
    if (node.layer == kLayerTerrain && !info) return found;
    if (info && info->neverDestroy) return found;
    // Starts the next cast 0.1 below the surface just hit, so that it does not find the same face
    // again.
    origin = hit->point - Vector3{0, 0.1f, 0};
  }
  return found;
}

void HeroController::SetAniFalling() {
  TypeAniRun kind = TypeAniRun::fallNormal;
  ClipPtr clip = aniFallNormal;
  switch (typeAniRun) {
    case TypeAniRun::runMagnet:
      kind = TypeAniRun::fallMagnet, clip = aniFallMagnet;
      break;
    case TypeAniRun::runSkis:
      kind = TypeAniRun::fallSkis, clip = aniFallSkis;
      break;
    case TypeAniRun::runSkisMagnet:
      kind = TypeAniRun::fallSkisMagnet, clip = aniFallSkisMagnet;
      break;
    default:
      break;
  }
  CallAniNew(clip, kind, false, 1.0f, 0, -1);
  statusHero = StatusHero::fall;
}

// Landing clears the jump and fall flags together, which lets MoveUp accept a new jump, and
// records the spot as the point to start from.
void HeroController::HandleOnTerrain() {
  Vector3 p = GetNode().Position();
  oldPointBefore = {LaneX(numberLaneOld), p.y, 0};
  mesStartJump = false;
  doneJumpHero = true;
  checkFalling = false;
  ResetCameraLag();
  statusHero = StatusHero::run;
}

// ------------------------------------------------------------------ back to running

void HeroController::ReturnRunBasic() {
  // A hero without an Animation counts as ended, so the balloon and the return to running still
  // move on.
  bool ended = !myAnimation || !myAnimation->IsPlaying();
  switch (Modules::statusGame) {
    case StatusGame::flyScene:
      if (!ended) return;
      if (mesAniRunNow == TypeAniRun::balloonUp) {
        PlayAniBalloon(TypeAniRun::balloonDriver);
        // The landing is told apart by this kind, with or without a driving clip.
        mesAniRunNow = TypeAniRun::balloonDriver;
        FlyBalloon();
      } else if (mesAniRunNow == TypeAniRun::balloonDown) {
        // statusGame is still flyScene here, so AutoControlLast does nothing and a waiting command
        // stays in the buffer on landing.
        SetReturnRunBasic(false);
        Modules::statusGame = StatusGame::play;
      }
      return;
    case StatusGame::over:
      if (statusHero == StatusHero::fallB && mesAniRunNow == TypeAniRun::dieBackScene && ended)
        ShowPanelCrack();
      return;
    case StatusGame::play:
      if (!CheckAniRunBasic() && ended) SetReturnRunBasic(true);
      return;
    default:
      return;
  }
}

void HeroController::SetReturnRunBasic(bool autoReturn) {
  // Ends a roll first; if the ground is too far below, the fall clip has just started and must not
  // be replaced by the run.
  if (ResetDown(true, true)) return;
  // While the bonus road is ending the hero is held in its own pose.
  if (overBonusRoad) return;
  if (autoReturn && !CheckAniAllowReturnRun()) return;
  // Read before PlayAniRun, which can change the current kind. After the skis call the slow-down
  // is lifted and the buffered command is left waiting.
  bool afterCallSkis = mesAniRunNow == TypeAniRun::callSkis;
  PlayAniRun();
  statusHero = StatusHero::run;
  if (afterCallSkis)
    LiftSlowDown();
  else
    AutoControlLast();
}

void HeroController::AutoControlLast() {
  if (Modules::statusGame != StatusGame::play) return;
  // Taken out of the buffer: one that cannot be carried out here is dropped, one refused again
  // waits again.
  int command = addMoreMove;
  addMoreMove = 0;
  switch (command) {
    case 1:
      // A buffered move off an outer lane is dropped, though a direct command in an ordinary run
      // would go ahead.
      if (numberLaneOld != -1) MoveLeft(true);
      break;
    case 2:
      if (numberLaneOld != 1) MoveRight(true);
      break;
    case 3:
      MoveUp(true);
      break;
    case 4:
      MoveDown(true);
      break;
    default:
      break;
  }
}

// ------------------------------------------------------------------ probes and placement

void HeroController::CheckCeintBlock() {
  if (Modules::statusGame != StatusGame::play || IsGuidedRun() || Modules::useBonus) return;
  auto hit = GetScene().Physics().Raycast(ProbeOrigin(), Vector3::Up(),
                                          std::numeric_limits<float>::infinity(), ProbeMask());
  // Open sky allows the hoverbike and a roof forbids it, but an object on the default layer leaves
  // the last answer as it was.
  if (!hit) {
    Modules::SetAllowHoverbike(true);
  } else if (hit->collider->GetNode().layer != kLayerDefault) {
    Modules::SetAllowHoverbike(false);
  }
}

void HeroController::SetLaneFollowItem(float x) {
  // Rounded first, so the lane changes around 1.5: x = 1.4 stays in the middle and 1.6 goes to
  // lane 1. Old and new lane are set alike, so the hero is placed at once without a side move.
  long long r = RoundToInt(x);
  int lane = r <= -2 ? -1 : (r >= 2 ? 1 : 0);
  numberLaneOld = numberLaneNew = lane;
  Node& n = GetNode();
  Vector3 p = n.Position();
  n.SetPosition({LaneX(lane), p.y, p.z});
  oldPointBefore = n.Position();
}

void HeroController::ReStart() {
  if (onlyShowMenu >= 1) return;
  ResetCameraLag();
  mesStartMove = mesStartJump = mesStartBack = false;
  doneMoveLeftRight = doneJumpHero = doneBackHero = true;
  // Comes after the move and jump flags are cleared, since with a jump still marked
  // SetFallingAfterAction would return before giving a rolling hero its normal body back.
  ResetDown(false, false);
  numberLaneOld = numberLaneNew = 0;
  handleJumpSkisWall = 0;
  addMoreMove = 0;
  Node& n = GetNode();
  n.SetPosition({0, n.Position().y, 0});
  oldPointBefore = n.Position();
  overBonusRoad = false;
  checkFalling = false;
  AddForceHero(7);
  statusHero = StatusHero::run;
  typeAniRun = TypeAniRun::runNormal;
  PlayAniRun();
  // Drops the timers of the run before; otherwise each restart would add another repeating ceiling
  // check.
  CancelInvoke();
  Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f, [this] { CheckCeintBlock(); });
}

// From 1 up the hero is a model for show: Update and ReStart return at once, and its body and
// shape are destroyed. Passing 0 later does not bring them back. Above 1 the fixed shadow goes
// too.
void HeroController::SetupShowMenu(int indexValue) {
  onlyShowMenu = indexValue;
  if (indexValue >= 1) {
    if (Rigidbody* body = GetNode().GetComponent<Rigidbody>()) Destroy(body);
    if (myCollider)
      if (Collider* shape = myCollider->GetComponent<Collider>()) Destroy(shape);
  }
  if (indexValue > 1 && hooks.removeFixedShadow) hooks.removeFixedShadow(NodePtr());
}

}  // namespace dashra
