// Which clip the hero plays for an action and the running kind, and at what speed.

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Random.hpp"

namespace dashra {

namespace {

// The range tests and offsets below work on these integers, so they depend on the declaration
// order of TypeAniRun. Inserting or moving an enumerator changes which kinds they match.
int Kind(TypeAniRun k) {
  return static_cast<int>(k);
}

// Nothing checks the result, so the caller has to keep `by` inside the group of kinds that starts
// at `base`.
TypeAniRun Offset(TypeAniRun base, int by) {
  return static_cast<TypeAniRun>(Kind(base) + by);
}

// One clip of a list, each equally likely; none from an empty list.
ClipPtr Pick(const HeroController::ClipList& list) {
  if (list.empty()) return nullptr;
  // The index relies on Range leaving out its upper bound: a list of 3 gives 0, 1 or 2.
  return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Without an Animation or a clip nothing changes, not even mesAniRunNow, so an unset clip or an
// empty list leaves the previous kind in force for the CheckAni tests.
void HeroController::CallAniNew(const ClipPtr& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore,
                                float speedAdd, float maxSpeed) {
  if (!myAnimation || !aniClip) return;
  mesAniRunNow = typeAni;
  // Only speedMore is scaled by the common factor; speedAdd goes on top unscaled. With numSpeedAni
  // at 3, a speedMore of 0.75 gives 2.25.
  float speed = numSpeedAni * speedMore + speedAdd;
  // A maxSpeed of -1 means no cap.
  if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
  AnimationState& state = myAnimation->State(aniClip);
  state.speed = speed;
  // Rewinding makes a repeated action, such as a second side step to the same side, start its clip
  // from the beginning.
  state.time = 0;
  state.wrapMode = loopAni ? WrapMode::loop : WrapMode::once;
  myAnimation->Play(aniClip);
}

// Plays at speedAni as given, without numSpeedAni, and leaves mesAniRunNow alone. The result is
// the seconds one pass takes, so a 2 s clip at speed 0.5 gives 4; 0 means nothing was played.
float HeroController::CallAniMenu(const ClipPtr& aniClip, float speedAni, bool loopAni) {
  // A clip that does not advance would never end; it is not played.
  if (!myAnimation || !aniClip || speedAni <= 0) return 0;
  AnimationState& state = myAnimation->State(aniClip);
  state.speed = speedAni;
  state.time = 0;
  state.wrapMode = loopAni ? WrapMode::loop : WrapMode::once;
  myAnimation->Play(aniClip);
  return aniClip->length / speedAni;
}

bool HeroController::CheckAniRunBasic() const {
  int k = Kind(mesAniRunNow);
  return k >= Kind(TypeAniRun::runNormal) && k <= Kind(TypeAniRun::runJumper);
}

// False while the last stored kind lies from jumpNormal to fallJumper, both ends included.
bool HeroController::CheckAniAllowReturnRun() const {
  int k = Kind(mesAniRunNow);
  return k < Kind(TypeAniRun::jumpNormal) || k > Kind(TypeAniRun::fallJumper);
}

// The test reads the stored kind, not the clip's progress: a jump clip that has run out still
// blocks the next jump until another kind is stored, as OnCollisionEnter does on a contact during
// play.
bool HeroController::CheckAniAllowJump() const {
  int k = Kind(mesAniRunNow);
  bool jumping = k >= Kind(TypeAniRun::jumpNormal) && k <= Kind(TypeAniRun::jumpSkisMagnetPower);
  return !jumping && !FlightActive();
}

bool HeroController::CheckAniAllowDown() const {
  return !FlightActive();
}

bool HeroController::CheckAniAllowSkis() const {
  return !Modules::useSkis && !FlightActive();
}

// A kind without a run clip gives null, which CallAniNew ignores.
ClipPtr HeroController::RunClip(TypeAniRun kind) const {
  switch (kind) {
    case TypeAniRun::runNormal:
      return aniRunNormal;
    case TypeAniRun::runMagnet:
      return aniRunMagnet;
    case TypeAniRun::runSkis:
      return aniRunSkis;
    case TypeAniRun::runSkisMagnet:
      return aniRunSkisMagnet;
    case TypeAniRun::runRocket:
      return aniRunRocket;
    case TypeAniRun::runRocketMagnet:
      return aniRunRocketMagnet;
    case TypeAniRun::runCable:
      return aniRunCable;
    case TypeAniRun::runCableMagnet:
      return aniRunCableMagnet;
    case TypeAniRun::runJumper:
      return aniRunJumper;
    case TypeAniRun::runBonus:
      return aniRunBonus;
    default:
      return nullptr;
  }
}

void HeroController::PlayAniRun() {
  // Running on the board again after a flight brings back the board hidden for it.
  if ((typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet) && skisHide) {
    skisHide->SetActive(true);
    // Forgetting the board here makes this a single switch-on; later runs leave its visibility
    // alone.
    skisHide = nullptr;
  }
  CallAniNew(RunClip(typeAniRun), typeAniRun, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void HeroController::PlayAniSideStep(bool left) {
  int k = Kind(typeAniRun) - Kind(TypeAniRun::runNormal);
  if (k < 0 || k > 7) return;  // the trampoline flight has no side step
  ClipPtr clip;
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      clip = left ? aniLeftNormal : aniRightNormal;
      break;
    case TypeAniRun::runMagnet:
      clip = left ? aniLeftMagnet : aniRightMagnet;
      break;
    case TypeAniRun::runSkis:
      clip = left ? aniLeftSkis : aniRightSkis;
      break;
    case TypeAniRun::runSkisMagnet:
      clip = left ? aniLeftSkisMagnet : aniRightSkisMagnet;
      break;
    case TypeAniRun::runRocket:
      clip = left ? aniLeftRocket : aniRightRocket;
      break;
    case TypeAniRun::runRocketMagnet:
      clip = left ? aniLeftRocketMagnet : aniRightRocketMagnet;
      break;
    case TypeAniRun::runCable:
      clip = Pick(left ? aniLeftCable : aniRightCable);
      break;
    case TypeAniRun::runCableMagnet:
      clip = Pick(left ? aniLeftCableMagnet : aniRightCableMagnet);
      break;
    default:
      break;
  }
  // The left and right groups must list their kinds in the same order as the run kinds, because k
  // carries over: runSkis has k = 2 and takes the third kind of the group.
  TypeAniRun base = left ? TypeAniRun::moveNormalLeft : TypeAniRun::moveNormalRight;
  CallAniNew(clip, Offset(base, k), false, 0.75f, 0, -1);
}

void HeroController::PlayAniJump() {
  int k = Kind(typeAniRun) - Kind(TypeAniRun::runNormal);
  if (k < 0 || k > 3) return;  // only the ground kinds jump
  // The kinds are listed rather than computed from k because each plain jump is directly followed
  // by its sneaker version, which Offset(plain[k], 1) picks below.
  static const TypeAniRun plain[] = {TypeAniRun::jumpNormal, TypeAniRun::jumpMagnet, TypeAniRun::jumpSkis,
                                     TypeAniRun::jumpSkisMagnet};
  const ClipList* lists[] = {&aniJumpNormal, &aniJumpMagnet, &aniJumpSkis, &aniJumpSkisMagnet};
  const ClipList* powerLists[] = {&aniJumpPower, &aniJumpMagnetPower, &aniJumpSkisPower,
                                  &aniJumpSkisMagnetPower};
  if (!Modules::usePower) {
    CallAniNew(Pick(*lists[k]), plain[k], false, 1.75f, 0, -1);
  } else if (k < 2) {
    // On foot the sneaker jump loops its clip and plays it faster.
    CallAniNew(Pick(*powerLists[k]), Offset(plain[k], 1), true, 2.0f, 0, -1);
  } else {
    // On the board (k 2 or 3) the sneaker jump plays once at the plain jump's factor: 5.25 with
    // numSpeedAni at 3, against 6 on foot.
    CallAniNew(Pick(*powerLists[k]), Offset(plain[k], 1), false, 1.75f, 0, -1);
  }
}

// Changes only the clip and its kind; isDown and the collision shape are not touched here.
void HeroController::PlayAniDown() {
  int k = Kind(typeAniRun) - Kind(TypeAniRun::runNormal);
  if (k < 0 || k > 3) return;
  const ClipList* lists[] = {&aniDownNormal, &aniDownMagnet, &aniDownSkis, &aniDownSkisMagnet};
  CallAniNew(Pick(*lists[k]), Offset(TypeAniRun::downNormal, k), false, 1.0f, 0, -1);
}

void HeroController::PlayAniCrash(TypeFalling typeDie) {
  switch (typeDie) {
    case TypeFalling::front:
      CallAniNew(aniDieFront, TypeAniRun::dieFront, false, 1.0f, 0, -1);
      break;
    case TypeFalling::back:
      CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1.0f, 0, -1);
      break;
    case TypeFalling::backScene:
      CallAniNew(aniDieBackScene, TypeAniRun::dieBackScene, false, 1.0f, 0, -1);
      break;
    case TypeFalling::policeCatch:
      CallAniNew(aniDieCatch, TypeAniRun::dieCatch, false, 1.0f, 0, -1);
      break;
  }
}

// ActOnContact calls this after JumpHero, so the wall kind is the one that remains.
// OnCollisionEnter keeps it through further contacts while handleJumpSkisWall is set.
void HeroController::PlayAniWallRide(bool left) {
  if (Modules::useMagnet)
    CallAniNew(left ? aniLeftSkisWallMagnet : aniRightSkisWallMagnet,
               left ? TypeAniRun::wallLeftSkisMagnet : TypeAniRun::wallRightSkisMagnet, false, 1.0f, 0, -1);
  else
    CallAniNew(left ? aniLeftSkisWall : aniRightSkisWall,
               left ? TypeAniRun::wallLeftSkis : TypeAniRun::wallRightSkis, false, 1.0f, 0, -1);
}

void HeroController::PlayAniLookBack() {
  if (Random::Range(0, 2) == 0)
    CallAniNew(aniSideLeft, TypeAniRun::seeSideLeft, false, 1.0f, 0, -1);
  else
    CallAniNew(aniSideRight, TypeAniRun::seeSideRight, false, 1.0f, 0, -1);
}

void HeroController::PlayAniIdle() {
  // The cap sets the speed here: numSpeedAni at 3 would give 3, and the clip plays at 1.
  CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1.0f, 0, 1.0f);
}

// Plays once with no added speed, whereas PlayAniRun loops the same clip for runJumper.
void HeroController::PlayAniRunJumper() {
  CallAniNew(aniRunJumper, TypeAniRun::runJumper, false, 1.0f, 0, -1);
}

void HeroController::PlayAniRunBonus() {
  CallAniNew(aniRunBonus, TypeAniRun::runBonus, false, 1.0f, 0, -1);
}

void HeroController::PlayAniCallSkis() {
  CallAniNew(aniCallSkis, TypeAniRun::callSkis, false, 1.0f, 0, -1);
}

// The flight is passed in rather than read from typeAniRun, so the choice holds even if the
// running kind has already changed. Other kinds leave the current clip playing.
void HeroController::PlayAniFlightEnd(TypeAniRun flightKind) {
  switch (flightKind) {
    case TypeAniRun::runRocket:
    case TypeAniRun::runRocketMagnet:
      CallAniNew(aniFallRocket, TypeAniRun::fallRocket, false, 1.0f, 0, -1);
      break;
    case TypeAniRun::runCable:
    case TypeAniRun::runCableMagnet:
      CallAniNew(aniFallCable, TypeAniRun::fallCable, false, 1.0f, 0, -1);
      break;
    case TypeAniRun::runJumper:
      CallAniNew(aniFallJumper, TypeAniRun::fallJumper, false, 1.0f, 0, -1);
      break;
    default:
      break;
  }
}

void HeroController::PlayAniBalloon(TypeAniRun balloonKind) {
  switch (balloonKind) {
    case TypeAniRun::balloonUp:
      CallAniNew(aniMoveUp, balloonKind, false, 1.0f, 0, -1);
      break;
    case TypeAniRun::balloonDown:
      CallAniNew(aniMoveDown, balloonKind, false, 1.0f, 0, -1);
      break;
    // ActOnContact lands the balloon only while mesAniRunNow is balloonDriver, and that kind is
    // stored only when aniDriver is set, so the landing depends on this clip being assigned.
    case TypeAniRun::balloonDriver:
      CallAniNew(aniDriver, balloonKind, true, 1.0f, 0, Modules::maxSpeedAni);
      break;
    default:
      break;
  }
}

}  // namespace dashra
