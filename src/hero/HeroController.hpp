#pragma once
// The hero's behaviour. The hero never moves forward: it stays at depth 0 while the track scrolls
// towards it, and moves only sideways between three lanes and up and down. Scripted motion (lane
// change, jump rise, backing off) moves the node directly by a fixed distance per second; falling is
// left to the physics world after a downward velocity push.
//
// The behaviour is split over several files: HeroController.cpp (commands, motion, probes and the
// per-frame order), HeroControllerContacts.cpp (contacts, stumbles and crashes),
// HeroControllerAnimation.cpp (which clip plays, and at what speed), HeroControllerPowerUps.cpp
// (pickups, their effects, worn models and how power-ups displace each other) and
// HeroControllerRides.cpp (the balloon ride and the bonus road).

#include <string>
#include <vector>

#include "hero/HeroContactLog.hpp"
#include "hero/HeroHooks.hpp"
#include "hero/StatusHero.hpp"
#include "hero/TypeAniRun.hpp"
#include "platform/engine/AnimationClip.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "world/BarrierTypes.hpp"
#include "world/TypeItems.hpp"

namespace dashra {

class Animation;
class BarrierInformation;
class Collider;
class ItemInformation;
class Node;
class Rigidbody;
struct Collision;

class HeroController : public ComponentOf<HeroController> {
 public:
  HeroController() = default;
  HeroController(const HeroController& other) = default;

  // ------------------------------------------------------------------ tuning (scene values)
  float moveLeftRight = 5.0f;  // lane width: lane n is centred at x = n * moveLeftRight
  float numSpeedAct = 2.0f;    // common factor of the scripted speeds and of the downward pushes
  float numSpeedAni = 3.0f;    // common factor of the animation speeds
  float speedMoveLeftRight = 1.0f;
  float speedMoveBack = 1.0f;
  float jumpNormalHeight = 5.0f, speedJumpNormal = 1.0f;   // above the take-off point
  float jumpPowerHeight = 7.0f, speedJumpPower = 1.0f;     // sneakers, above the take-off point
  float jumpRocketHeight = 20.0f, speedJumpRocket = 1.0f;  // jetpack, absolute height
  float jumpJumperHeight = 20.0f, speedJumpJumper = 1.0f;  // trampoline, absolute height
  float jumpCableHeight = 20.0f, speedJumpCable = 1.0f;    // hoverbike, absolute height
  float jumpBonusHeight = 10.0f, speedJumpBonus = 1.0f;    // bonus road, absolute height
  float timeFallNormal = 0.2f, timeFallPower = 0.3f, timeFallJumper = 2.0f;  // hang time, seconds
  Node* pointCheckRay = nullptr;  // origin of the ground and ceiling probes (the hero's node if unset)
  Node* myCollider = nullptr;     // node of the collision shape: its scale is the shape's size
  // Recorded from myCollider on the first run.
  float originScaleY = 1, originScaleX = 1, originPointY = 0;

  // ------------------------------------------------------------------ motion state
  StatusHero statusHero = StatusHero::run;
  int numberLaneOld = 0, numberLaneNew = 0;  // -1 left, 0 middle, 1 right (beyond during a side bump)
  bool mesStartMove = false, doneMoveLeftRight = true, stopMoveLeftRight = false;
  int sightCheckMove = 1;
  float speedMove = 0;  // units per second
  bool mesStartJump = false, doneJumpHero = true;
  float speedJump = 0, maxHeightJump = 0, timeBeginJump = 1;
  float timeLerpJump = 1;  // camera follow lag during jumps
  float countTimeFallNormal = 0, countTimeFallPower = 0, countTimeFallJumper = 0;
  bool isDown = false;         // rolling: the collision shape is halved
  bool checkFalling = false;   // the next floor contact is a landing
  int addMoreMove = 0;         // buffered command: 0 none, 1 left, 2 right, 3 up, 4 down
  Vector3 oldPointBefore;      // where the hero stood before the current move
  int handleJumpSkisWall = 0;  // 1 / 2 while bouncing off a left / right wall on a hoverboard
  int onlyShowMenu = 0;        // 0 the playing hero; 1 or 2 a copy shown on a menu page

  // ------------------------------------------------------------------ contacts
  TypeCollider typeCollider = TypeCollider::front;
  const Node* checkEnterExitCol = nullptr;  // identity of the floor stood on (compared, never read)
  bool mesStartBack = false, doneBackHero = true;
  float speedBack = 0;
  int sightCheckBack = 1;
  std::vector<Collider*> listCollCheck;  // obstacles near the hero when the back-off started
  Node* itemCamera = nullptr;            // a gate that the camera follows for a moment
  HeroContactLog contactLog;             // the latest contacts and pickup touches

  // ------------------------------------------------------------------ power-ups
  Node* mySkis = nullptr;    // the chosen board's template, worn as "Skis" (Modules::itemSkis if unset)
  Node* skisNow = nullptr;   // the board worn now
  Node* skisHide = nullptr;  // the board hidden during a flight, shown again when running on it resumes
  Node* myHotAirBalloon = nullptr;  // the copy of the balloon pickup the hero hangs under
  float speedFlying = 0;            // balloon climb, units per second (numSpeedAct * speedBalloonFly)
  float timeFlying = 3.0f;          // seconds at the top of the balloon ride before the descent
  float runTimeFlying = 0;          // seconds spent at the top so far
  bool isFlying = false;            // the balloon has reached the top
  bool mesFlyBalloon = false;       // climbing or hovering under the balloon
  float balloonHeight = 100.0f;     // altitude of the balloon ride
  float speedBalloonFly = 1.0f;     // speed factor of the balloon climb
  bool hideMeshBonus = false;       // hidden during the bonus-road transition
  bool overBonusRoad = false;       // the bonus road is ending
  std::string valueChallenge;       // text carried by the last challenge pickup
  int indexChallenge = -1;          // its position in the challenge

  // ------------------------------------------------------------------ animation
  Animation* myAnimation = nullptr;  // found on the hero's node or below on Awake
  TypeAniRun typeAniRun = TypeAniRun::runNormal;
  TypeAniRun mesAniRunNow = TypeAniRun::none;
  using ClipList = std::vector<ClipPtr>;
  ClipPtr aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket, aniRunRocketMagnet,
      aniRunCable, aniRunCableMagnet, aniRunJumper, aniRunBonus;
  ClipList aniJumpNormal, aniJumpPower, aniJumpMagnet, aniJumpMagnetPower, aniJumpSkis, aniJumpSkisPower,
      aniJumpSkisMagnet, aniJumpSkisMagnetPower;
  ClipPtr aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket, aniFallCable,
      aniFallJumper;
  ClipPtr aniLeftNormal, aniRightNormal, aniLeftMagnet, aniRightMagnet, aniLeftSkis, aniRightSkis,
      aniLeftSkisMagnet, aniRightSkisMagnet, aniLeftRocket, aniRightRocket, aniLeftRocketMagnet,
      aniRightRocketMagnet;
  ClipList aniLeftCable, aniRightCable, aniLeftCableMagnet, aniRightCableMagnet;
  ClipList aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
  ClipPtr aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
  ClipPtr aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
  ClipPtr aniMoveUp, aniMoveDown, aniDriver;
  ClipPtr aniCallSkis, aniSideLeft, aniSideRight, aniIdleMenu, aniActionMenu, aniOhNoMenu;
  // Display models of the result screens and props shown only in the menu.
  Node* modelIdelStun = nullptr;
  Node* modelIdelWin = nullptr;
  Node* modelIdelLose = nullptr;
  std::vector<Node*> listObjectHide;
  // The character record: its code and body type (which attachment set of worn items it uses).
  std::string idHero = "001";
  std::string codeBody = "001";
  float costHero = 0;    // coins
  int noteHero = 0;      // its card among the character descriptions (heroInfoHero)
  std::string iconSale;  // sprite of a badge on its tile and preview; empty: none

  // Other systems' operations (see HeroHooks). Shared by every hero; ResetHooks clears them.
  static inline HeroHooks hooks;
  static void ResetHooks() { hooks = HeroHooks{}; }

  // ------------------------------------------------------------------ commands
  void MoveLeft(bool checkMoreMove);
  void MoveRight(bool checkMoreMove);
  void MoveUp(bool checkMoreMove);
  void MoveDown(bool checkMoreMove);
  // The hoverboard on demand (double tap, space key).
  void UseSkis();

  // ------------------------------------------------------------------ motion
  void ReStart();
  // Takes off every worn power-up model before a continue and undoes an active multiplier.
  void ResetItemUse();
  void SetupShowMenu(int indexValue);
  void JumpHero();
  void HandleOnTerrain();
  void SetAniFalling();
  bool SetFallingAfterAction(bool addFore, bool checkDown);
  bool ResetDown(bool addFore, bool checkDown);
  void SetReturnRunBasic(bool autoReturn);
  void AutoControlLast();
  bool CheckNearGround(float h) const;
  float GetGroundNear() const;
  void CheckCeintBlock();
  void SetLaneFollowItem(float x);
  void AddForceHero(float v);
  void RemoveForceHero(bool sleep);
  void SetRigibodyNormal();
  // "Driven": gravity off; for power-up flights also out of the simulation.
  void SetRigibodyDriven(bool simulated);
  Rigidbody* Body() const;

  // ------------------------------------------------------------------ contacts and crashes
  // The kind of a contact as the hero judges it (no effect on the hero).
  TypeCollider ClassifyContact(const Collision& collision);
  void ColliderWithBarrier(TypeFalling typeDie);
  void ColliderObjectSlowSpeed();
  void BackHero(float t);
  void HandleBackHero(float t);
  void SetDoneBackHero();
  void GetCollWhenBack();
  void RebornSkis();
  void UpdateFarEnemy();
  void ShowBoxSaveMe();
  void ShowPanelCrack();
  void SetStopGame();
  void SetBackObjectFollow();

  // ------------------------------------------------------------------ power-ups
  // What a pickup does: pointX is the pickup's x (flights take its lane); useBuy marks a use from an
  // in-run button.
  void RunFunctionItem(TypeItems codeItem, float pointX, bool useBuy);
  // The hero touched a pickup (in state play only).
  void CollectItem(ItemInformation& item);
  void RemoveSkisItem(bool setAni);
  void RemovePowerItem();
  void RemoveMagnetItem(bool setAni);
  void RemoveXPointItem();
  void RemoveRocketItem(bool setAni);
  void RemoveJumperItem(bool setAni);
  void RemoveCableItem(bool setAni);
  // Tells every progress panel of the power-up to close at its next step, ending the power-up.
  static void RemoveProgress(TypeItems codeItem);
  // Whether a progress panel of the power-up is up (the jetpack and hoverbike keep the hero up).
  static bool HasProgressPanel(TypeItems codeItem);
  void SetAniAddMagnet();
  void SetAniAddRocket();
  void SetAniAddJumper();
  void SetAniAddCable();
  void SetAniAddBalloon();
  void SetAniAddBonus();
  void SetAniRemoveJumperRocketCable();
  void SetAniAfterFall();
  // Speed lines, the flying speed factor s * speedAddUseRocket, and a collision shape twice as wide.
  void CreateEffectItemFly(float s);
  void RemoveEffectItemFly();
  void UpdateXPoint();
  void AudoHideChallenge();
  // The worn board's sparks on one side (wall rides).
  void PlaySparksSkis(bool leftSide);

  // ------------------------------------------------------------------ balloon and bonus road
  void FlyBalloon();
  void UpdateBalloonFlight();
  void SetFallBalloon();
  // Landing from the balloon on `landedOn`: the balloon stays there and goes 3 s later.
  void LandBalloon(Node* landedOn);
  void DestroyBalloon();
  // The end of the bonus road: 0 fell below the road, 1 crash, 2 reward box.
  void SetDownBonusRoad(int t);
  void CheckEffectBonusDone();
  // Each frame while the hero is held at the top of the bonus jump.
  void BonusRoadTop();

  // ------------------------------------------------------------------ animation
  void CallAniNew(const ClipPtr& aniClip, TypeAniRun typeAni, bool loopAni, float speedMore, float speedAdd,
                  float maxSpeed);
  float CallAniMenu(const ClipPtr& aniClip, float speedAni, bool loopAni);
  bool CheckAniRunBasic() const;
  bool CheckAniAllowReturnRun() const;
  bool CheckAniAllowJump() const;
  bool CheckAniAllowDown() const;
  bool CheckAniAllowSkis() const;
  // The clip choices by action, for the current running kind.
  void PlayAniRun();
  void PlayAniSideStep(bool left);
  void PlayAniJump();
  void PlayAniDown();
  void PlayAniCrash(TypeFalling typeDie);
  void PlayAniWallRide(bool left);
  void PlayAniLookBack();
  void PlayAniIdle();
  void PlayAniRunJumper();
  void PlayAniRunBonus();
  void PlayAniCallSkis();
  void PlayAniFlightEnd(TypeAniRun flightKind);
  void PlayAniBalloon(TypeAniRun balloonKind);
  ClipPtr RunClip(TypeAniRun kind) const;

  // ------------------------------------------------------------------ lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void RemapReferences(const CloneMap& map) override;

  // Whether a trampoline, jetpack or hoverbike flight is active.
  static bool FlightActive();

 private:
  void MoveSide(bool left, bool checkMoreMove);
  void MoveHero(bool left);
  void SetDoneMoveLeftRight();
  void UpdateMoveLeftRight();
  void UpdateJump();
  void SetFallJumpHero();
  void UpdateBackHero();
  void ReturnRunBasic();
  void LeaveWorld();
  void LiftSlowDown();
  void SetGuide(int nextStep, const std::string& textKey, float arrowAngle, bool arrowShown);
  void SetColliderDown(bool down);
  void ActOnContact(TypeCollider kind, const Collision& collision, BarrierInformation* info);
  void NoteContact(const char* event, const Node* other);
  void ClearAround();
  bool GatheredShapeHoldsHero();
  // Whether a solid part (obstacle or terrain) touches the face of the hero's collision shape on
  // `side` (a unit axis).
  bool SolidAgainst(Vector3 side) const;
  // Whether one touches the hero's side that faces the way back.
  bool BackOffBlocked() const;
  // Backing off into an obstacle: thrown against it, unless the board takes it.
  void BackOffIntoObstacle();
  // The back-off ends where the hero is, on foot again.
  void EndBackOffHere();
  float LaneX(int lane) const { return lane * moveLeftRight; }
  Vector3 ProbeOrigin() const;
  // Power-up helpers.
  void MoveToPickup(Vector3 pickup);
  void AttachItem(Node* itemTemplate, const std::string& nameItem);
  void HideSkis();
  void DropFlight(bool rocket);
  void EndFlightEffect();
  void ShowAddPoint(int added);
  void SetHeroShown(bool shown);
  void RestoreCameraTilt();
  void LoseBoard();
  bool recordedCollider_ = false;
  bool powerJump_ = false;           // the running jump is a sneaker jump (hangs timeFallPower)
  bool bonusShown_ = false;          // the bonus-road transition has switched the track this time
  Vector3 deltaPointBeforeBalloon_;  // the camera offset before the balloon raised it
};

}  // namespace dashra
