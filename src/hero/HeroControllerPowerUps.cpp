// The hero and its pickups: what touching one does, the effect of each kind, the worn power-up
// models, the hoverboard on demand, how power-ups end and how they displace each other.

#include <algorithm>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "hero/PanelShowUseItem.hpp"
#include "hero/PlaySparksSkis.hpp"
#include "platform/engine/Collider.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "world/CameraController.hpp"
#include "world/HighItemsController.hpp"
#include "world/ItemInformation.hpp"

namespace dashra {

namespace {

constexpr float kGateFollowLag = 0.5f;   // camera follow lag while it looks at a gate
constexpr float kGateFollowTime = 2.0f;  // seconds the camera looks at a gate
constexpr float kAddPointTime = 0.3f;    // seconds the "+n" pop-up shows; the label follows then
constexpr float kChallengeShowTime = 2.0f;

// A missing node or a node without a Text component is skipped silently, so callers may pass label
// nodes that were never set up.
void SetLabel(Node* node, const std::string& text) {
  if (!node) return;
  if (Text* label = node->GetComponent<Text>()) label->text = text;
}

// Power-up icons in the order hoverboard, sneakers, magnet, jetpack, multiplier, hoverbike.
std::string Icon(size_t index) {
  // An index past the end of the icon list gives an empty name rather than an out-of-range read.
  return index < Modules::listIconItem.size() ? Modules::listIconItem[index] : std::string();
}

// Returns null when the pool node or its component is absent, so callers check the result before
// playing an effect.
HighItemsController* EffectPools() {
  return Modules::poolOthers ? Modules::poolOthers->GetComponent<HighItemsController>() : nullptr;
}

// The panels now up (a panel removed this frame is gone already).
template <class Fn>
void ForEachPanel(Fn fn) {
  Node* container = Modules::containMesItems;
  if (!container) return;
  for (auto& child : container->Children()) {
    if (child->IsDestroyed()) continue;
    if (PanelShowUseItem* panel = child->GetComponent<PanelShowUseItem>(); panel && !panel->Gone())
      fn(*panel);
  }
}

// A copy of a pickup that only shows: it touches nothing and counts for nothing.
void MakeInert(Node& copy) {
  // With the shapes disabled the copy raises no contacts, and without ItemInformation it can't be
  // taken for a pickup. Anything needed from that component, such as a gate's pointFllow, must be
  // read before this call.
  for (Collider* shape : copy.GetComponentsInChildren<Collider>(true)) shape->SetEnabled(false);
  for (ItemInformation* info : copy.GetComponentsInChildren<ItemInformation>(true)) Destroy(info);
}

}  // namespace

// ------------------------------------------------------------------ touching a pickup

void HeroController::OnTriggerEnter(Collider& other) {
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play) return;
  // The collider may sit on a child of the pickup, so the search goes up through the parents.
  // Contacts that find no ItemInformation are ignored here.
  if (ItemInformation* item = other.GetNode().GetComponentInParent<ItemInformation>()) {
    NoteContact("pickup", item->NodePtr());
    CollectItem(*item);
  }
}

void HeroController::MoveToPickup(Vector3 pickup) {
  // The hero keeps its depth: only the track moves along the running axis.
  Node& n = GetNode();
  n.SetPosition({pickup.x, pickup.y, n.Position().z});
}

// Routes one pickup: the first switch handles what depends on the pickup's node, then
// RunFunctionItem applies the effect by kind. Cases that return early skip the shared eat effect
// and the reset at the end.
void HeroController::CollectItem(ItemInformation& item) {
  if (Modules::statusGame != StatusGame::play) return;
  Node& node = item.GetNode();
  // Kind and position are read up front because the item is reset and its node possibly switched
  // off before RunFunctionItem needs them.
  TypeItems kind = item.typeItem;
  Vector3 at = node.Position();
  switch (kind) {
    case TypeItems::trampoline:
    case TypeItems::roadBonus:
      MoveToPickup(at);
      break;
    // The hero carries a copy, since the original is reset and switched off for its own later use.
    // A balloon still held is destroyed first so that two never hang on the hero, and the copy is
    // made inert so that it can't be collected again.
    case TypeItems::balloon: {
      MoveToPickup(at);
      DestroyBalloon();
      Node* copy = GetScene().Instantiate(node, nullptr, at);
      copy->SetRotation(node.Rotation());
      copy->SetParent(NodePtr(), true);
      copy->name = "HotAirBalloon";
      MakeInert(*copy);
      myHotAirBalloon = copy;
      item.ResetItem();
      node.SetActive(false);
      RunFunctionItem(kind, at.x, false);
      return;
    }
    case TypeItems::challenge:
      // Stored in fields because RunFunctionItem receives just the kind, the x position and the
      // buy flag; its challenge case hands both values to the hook.
      valueChallenge = item.valueText;
      indexChallenge = item.indexText;
      break;
    case TypeItems::nextGate:
      if (item.pointFllow) {
        // The camera lingers at the gate while the hero runs on. The gate belongs to its segment,
        // which reuses it, so what stays behind is a copy; the gate itself leaves with the track.
        SetBackObjectFollow();
        Node* copy = GetScene().Instantiate(node, nullptr, at);
        copy->SetRotation(node.Rotation());
        copy->name = node.name + "Follow";
        // Taken from the copy's own component, so the camera follows a point that stays behind
        // with the copy. This must come before MakeInert, which destroys that component.
        Node* point = copy->GetComponent<ItemInformation>()
                          ? copy->GetComponent<ItemInformation>()->pointFllow
                          : nullptr;
        MakeInert(*copy);
        node.SetActive(false);
        itemCamera = copy;
        if (CameraController* cam = CameraController::Main()) {
          cam->timeFollow = kGateFollowLag;
          // Without a follow point of its own, the copy itself becomes the camera's target.
          cam->SetObjectFollow(point ? point : copy);
        }
        // Drops the timer of an earlier gate. Otherwise, with a second gate reached 1.5 seconds
        // after the first, the old timer would end the new view after half a second instead of
        // two.
        CancelInvoke("SetBackObjectFollow");
        Invoke("SetBackObjectFollow", kGateFollowTime, [this] { SetBackObjectFollow(); });
        return;
      }
      RunFunctionItem(kind, at.x, false);
      return;
    // Tunnel markers just switch the hoverbike permission, off at the start and on at the end.
    // They are neither reset nor hidden and play no effect.
    case TypeItems::startTunner:
      Modules::SetAllowHoverbike(false);
      return;
    case TypeItems::endTunner:
      Modules::SetAllowHoverbike(true);
      return;
    default:
      break;
  }
  if (kind == TypeItems::coin) {
    // Coins on their way to a magnet count when they arrive; unrevealed coins are not there yet.
    Node* firstPart = node.Child(0);
    if (item.IsPulled() || (firstPart && !firstPart->ActiveSelf())) return;
  }
  if (HighItemsController* effects = EffectPools()) {
    if (kind == TypeItems::coin)
      effects->PlayEffectEatCoins(at);
    else
      effects->PlayEffectEatItems(at);
  }
  item.ResetItem();
  // The trampoline and the bonus road entry stay visible after use, while the other kinds that get
  // here vanish.
  if (kind != TypeItems::trampoline && kind != TypeItems::roadBonus) node.SetActive(false);
  RunFunctionItem(kind, at.x, false);
}

// ------------------------------------------------------------------ effects

void HeroController::AttachItem(Node* itemTemplate, const std::string& nameItem) {
  Modules::SetModelUseItem(NodePtr(), codeBody, itemTemplate, nameItem, true);
}

// The multiplier has already changed when this runs; the label catches up once the pop-up is over.
// Cancelling first leaves one pending refresh, and UpdateXPoint reads the value at that moment, so
// it shows the sum of several quick additions.
void HeroController::ShowAddPoint(int added) {
  Modules::ShowPanelEffectAddPoint(added, Vector3::Zero(), Modules::containEffectAddPoint, kAddPointTime);
  CancelInvoke("UpdateXPoint");
  Invoke("UpdateXPoint", kAddPointTime, [this] { UpdateXPoint(); });
}

// Applies the effect of one kind. pointX matters to the kinds that pull the hero to the item's
// lane, and useBuy to the score booster alone.
void HeroController::RunFunctionItem(TypeItems codeItem, float pointX, bool useBuy) {
  switch (codeItem) {
    case TypeItems::coin:
      Modules::AddSaturating(Modules::coinPlayer, 1);
      SetLabel(Modules::textCoinPlay, std::to_string(Modules::coinPlayer));
      break;
    case TypeItems::key:
      Modules::AddSaturating(Modules::totalKey, 1);
      // Written at once like every profile value, so a key is not lost if the game stops mid-run.
      Modules::SaveKey();
      break;
    case TypeItems::sneaker:
      // The flag is tested before it is set, so a second pair picked up while the first is worn
      // attaches no more models and just renews the panel. The magnet, jetpack and hoverbike cases
      // follow the same pattern.
      if (!Modules::usePower) {
        AttachItem(Modules::itemShoeLeft, "ShoeLeft");
        AttachItem(Modules::itemShoeRight, "ShoeRight");
      }
      Modules::usePower = true;
      Modules::SetPanelShowItem(codeItem, Icon(1));
      break;
    case TypeItems::magnet:
      if (!Modules::useMagnet) AttachItem(Modules::itemMagnet, "Magnet");
      Modules::useMagnet = true;
      Modules::SetPanelShowItem(codeItem, Icon(2));
      SetAniAddMagnet();
      break;
    case TypeItems::jetpack:
      if (!Modules::useRocket) AttachItem(Modules::itemRocket, "Rocket");
      SetLaneFollowItem(pointX);
      Modules::useRocket = true;
      Modules::SetPanelShowItem(codeItem, Icon(3));
      // Sets speed and collider width before the kind change. SetAniAddRocket ends a hoverbike
      // through DropFlight, which leaves both alone, so the values set here survive the switch.
      CreateEffectItemFly(1.0f);
      SetAniAddRocket();
      Modules::distanceEnemy = 2;
      JumpHero();
      break;
    case TypeItems::trampoline:
      SetLaneFollowItem(pointX);
      Modules::useJumper = true;
      // The kind change first: ending a jetpack or hoverbike under way resets the flying speed,
      // which the trampoline then sets for itself.
      SetAniAddJumper();
      CreateEffectItemFly(0.75f);
      Modules::distanceEnemy = 2;
      JumpHero();
      break;
    case TypeItems::xpoint:
      // Doubles the multiplier once and remembers the added share. From 5, numberXpoint becomes 5
      // and the multiplier 10; a bought booster makes it 11, and the end takes off 5 to leave 6.
      // Doubling again while active would overwrite the share, and the first addition could no
      // longer be undone.
      if (!Modules::useXPoint) {
        Modules::numberXpoint = Modules::xPointPlayer;
        Modules::xPointPlayer += Modules::numberXpoint;
        ShowAddPoint(Modules::numberXpoint);
      }
      Modules::useXPoint = true;
      Modules::SetPanelShowItem(codeItem, Icon(4));
      break;
    case TypeItems::hoverboard:
      // A hoverboard found on the track goes into the stock, with maxHoverboard as the limit;
      // UseSkis is what puts one under the hero.
      Modules::AddSaturating(Modules::totalSkis, 1, Modules::maxHoverboard);
      Modules::SaveSkis();
      break;
    case TypeItems::scoreBooster:
      // A bought booster raises the multiplier of this run at once, whereas one found on the track
      // is added to the saved stock.
      if (useBuy) {
        Modules::xPointPlayer += 1;
        ShowAddPoint(1);
      } else {
        Modules::AddSaturating(Modules::totalScoreBooster, 1, Modules::maxScorebooster);
        Modules::SaveScoreBooster();
      }
      break;
    case TypeItems::headStart:
      Modules::AddSaturating(Modules::totalHeadStart, 1, Modules::maxHeadstart);
      Modules::SaveHeadStart();
      break;
    case TypeItems::mysteryBox:
      Modules::totalMysteryBox += 1;
      break;
    case TypeItems::hoverbike:
      if (!Modules::useCable) AttachItem(Modules::itemCable, "Cable");
      SetLaneFollowItem(pointX);
      Modules::useCable = true;
      Modules::SetPanelShowItem(codeItem, Icon(5));
      CreateEffectItemFly(1.0f);
      SetAniAddCable();
      Modules::distanceEnemy = 2;
      JumpHero();
      break;
    case TypeItems::balloon:
      SetLaneFollowItem(pointX);
      // Resets flight speed and collider width here because SetAniAddBalloon drops a jetpack or
      // hoverbike through DropFlight, which changes neither.
      RemoveEffectItemFly();
      mesStartMove = mesStartJump = mesStartBack = false;
      doneMoveLeftRight = doneJumpHero = doneBackHero = true;
      addMoreMove = 0;  // a swipe pending on the ground means nothing after the ride
      Modules::distanceEnemy = 2;
      // Leaving the play state also closes OnTriggerEnter, CollectItem and UseSkis, which all
      // require it, for as long as the ride lasts.
      Modules::statusGame = StatusGame::flyScene;
      SetAniAddBalloon();
      if (CameraController* cam = CameraController::Main()) {
        // The old camera offset must be saved before UpdateDeltaPoint replaces it, or there would
        // be nothing to restore from.
        deltaPointBeforeBalloon_ = cam->deltaPoint;
        cam->UpdateDeltaPoint({0, 3, 0});
      }
      if (Modules::hooks.resetAllItems) Modules::hooks.resetAllItems();
      break;
    case TypeItems::missions:
      if (hooks.collectMissions) hooks.collectMissions();
      break;
    case TypeItems::challenge:
      if (hooks.collectChallenge) hooks.collectChallenge(valueChallenge, indexChallenge);
      if (Modules::panelChallenge && Modules::panelChallenge->ActiveSelf()) {
        // Each challenge pickup restarts the countdown, so a panel already showing stays up for
        // the full time after the latest one.
        CancelInvoke("AudoHideChallenge");
        Invoke("AudoHideChallenge", kChallengeShowTime, [this] { AudoHideChallenge(); });
      }
      break;
    case TypeItems::nextGate:
      break;
    case TypeItems::roadBonus:
      SetLaneFollowItem(pointX);
      Modules::distanceEnemy = 2;
      // Opens the bonus phase: the box reward requires this flag, and UseSkis refuses a board
      // while it is set.
      Modules::useBonus = true;
      Modules::SetAllowHoverbike(false);
      Modules::statusGame = StatusGame::bonusEffect;
      Modules::runAffterDownBonus = false;
      addMoreMove = 0;
      bonusShown_ = false;
      SetAniAddBonus();
      JumpHero();
      break;
    case TypeItems::boxBonus: {
      // A box touched outside the bonus phase gives nothing. Inside it, the reward is paid and
      // SetDownBonusRoad(2) is called.
      if (!Modules::useBonus) break;
      Modules::PlayAudioClipFree(Modules::audioEatBonusBox, false);
      // Kind 1 keys, 2 hoverboards, 3 head starts, 4 score boosters.
      static constexpr int amounts[] = {0, 15, 15, 10, 7};
      // The drawn kind indexes amounts directly, with a filler 0 in front, so r must stay within 1
      // to 4. A draw of 3 pays 10 head starts.
      int r = Random::Range(1, 5);
      Modules::BonusMissionsChallenge(r, "", amounts[r], Vector3::Zero());
      SetDownBonusRoad(2);
      break;
    }
    case TypeItems::startTunner:
    case TypeItems::endTunner:
      break;
  }
}

// ------------------------------------------------------------------ the hoverboard on demand

void HeroController::UseSkis() {
  // Spends one board from the stock and puts it on, or does nothing when the hero can't take one:
  // outside play, in the bonus phase, already on a board, in flight, or with none left.
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play || Modules::useBonus) return;
  if (Modules::useSkis || FlightActive() || Modules::totalSkis < 1) return;
  if (Modules::gameGuide == "YES") {
    // At step 4 this call moves the guide to step 5. With no head start in stock the guide
    // finishes here and that is saved; otherwise it stays on and points to the head start button.
    if (Modules::stepGuide == 4) {
      Modules::stepGuide = 5;
      if (Modules::totalHeadStart == 0) {
        Modules::ShowGuideText("playBeginMove");
        Modules::gameGuide = "NO";
        Modules::SaveGameGuide();
        Invoke("RemoveGuide", 1.0f, [] { ButtonItemBuy::HideGuide(); });
      } else {
        // The guided run ends with the head start instead.
        Modules::SetAllowHoverbike(true);
        Modules::ShowGuideText("playUseHoverbike");
        Node* hint = Modules::panelGameGuide ? Modules::panelGameGuide->FindChild("IconItemBuy") : nullptr;
        if (Image* image = hint ? hint->GetComponent<Image>() : nullptr) image->SetEnabled(true);
      }
    }
    // While the guide runs, calls at other steps are ignored and no board is spent. Step 4 has
    // just become 5 above, so it passes.
    if (Modules::stepGuide != 5) return;
  }
  Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
  Modules::SetPanelShowItem(TypeItems::hoverboard, Icon(0));
  Modules::useSkis = true;
  Modules::totalSkis -= 1;
  Modules::SaveSkis();
  // The old board model and the pointer to a hidden one go first, so that a leftover can't stay on
  // the hero beside the new board.
  Modules::RemoveModelUseItem(NodePtr(), "Skis");
  skisHide = nullptr;
  // The hero's own board is preferred, with the shared itemSkis template as the fallback when
  // mySkis is null.
  skisNow = Modules::SetModelUseItem(NodePtr(), codeBody, mySkis ? mySkis : Modules::itemSkis, "Skis", true);
  // Only the two kinds on foot change to their board versions; other kinds keep their value.
  if (typeAniRun == TypeAniRun::runMagnet)
    typeAniRun = TypeAniRun::runSkisMagnet;
  else if (typeAniRun == TypeAniRun::runNormal)
    typeAniRun = TypeAniRun::runSkis;
  if (aniCallSkis) {
    PlayAniCallSkis();
  } else {
    // Without a call-up clip the board's running clip starts at once. It loops: a running clip
    // played once would leave the hero frozen in its last pose, since nothing ends a running clip.
    LiftSlowDown();
    PlayAniRun();
  }
  ResetDown(false, false);
}

// ------------------------------------------------------------------ endings

void HeroController::RemoveSkisItem(bool setAni) {
  // With setAni false just the flag, model and pointers are cleared. SetAniAddBonus uses that
  // form, because it chooses the running kind itself after several removals.
  Modules::useSkis = false;
  Modules::RemoveModelUseItem(NodePtr(), "Skis");
  skisNow = skisHide = nullptr;
  if (!setAni) return;
  bool changed = true;
  if (typeAniRun == TypeAniRun::runSkisMagnet)
    typeAniRun = TypeAniRun::runMagnet;
  else if (typeAniRun == TypeAniRun::runSkis)
    typeAniRun = TypeAniRun::runNormal;
  else
    changed = false;
  // The clip restarts only if the kind really changed, so losing the board during another kind of
  // animation doesn't interrupt it.
  if (changed) PlayAniRun();
  ResetDown(false, false);
}

void HeroController::RemovePowerItem() {
  Modules::usePower = false;
  Modules::RemoveModelUseItem(NodePtr(), "ShoeLeft");
  Modules::RemoveModelUseItem(NodePtr(), "ShoeRight");
}

void HeroController::RemoveMagnetItem(bool setAni) {
  Modules::useMagnet = false;
  Modules::RemoveModelUseItem(NodePtr(), "Magnet");
  if (!setAni) return;
  bool changed = true;
  // Maps each magnet kind back to the same kind without it, the reverse of SetAniAddMagnet:
  // runCableMagnet becomes runCable, so the flight carries on. Kinds without a magnet version keep
  // their clip.
  switch (typeAniRun) {
    case TypeAniRun::runMagnet:
      typeAniRun = TypeAniRun::runNormal;
      break;
    case TypeAniRun::runSkisMagnet:
      typeAniRun = TypeAniRun::runSkis;
      break;
    case TypeAniRun::runRocketMagnet:
      typeAniRun = TypeAniRun::runRocket;
      break;
    case TypeAniRun::runCableMagnet:
      typeAniRun = TypeAniRun::runCable;
      break;
    default:
      changed = false;
      break;
  }
  if (changed) PlayAniRun();
  ResetDown(false, false);
}

void HeroController::RemoveXPointItem() {
  // The flag guards the subtraction, so a second call can't take the share off twice. The label is
  // refreshed at once, without the delay of ShowAddPoint.
  if (Modules::useXPoint) {
    Modules::xPointPlayer -= Modules::numberXpoint;
    UpdateXPoint();
  }
  Modules::useXPoint = false;
}

// Shared ending of the trampoline, jetpack and hoverbike. Their Remove methods clear their own
// flag before calling this, and the camera tilt returns only when FlightActive() reports no
// flight.
void HeroController::EndFlightEffect() {
  RemoveEffectItemFly();
  if (!FlightActive()) RestoreCameraTilt();
}

void HeroController::RemoveJumperItem(bool setAni) {
  Modules::useJumper = false;
  if (setAni) SetAniRemoveJumperRocketCable();
  EndFlightEffect();
}

void HeroController::RemoveRocketItem(bool setAni) {
  Modules::useRocket = false;
  Modules::RemoveModelUseItem(NodePtr(), "Rocket");
  if (setAni) SetAniRemoveJumperRocketCable();
  EndFlightEffect();
}

void HeroController::RemoveCableItem(bool setAni) {
  Modules::useCable = false;
  Modules::RemoveModelUseItem(NodePtr(), "Cable");
  if (setAni) SetAniRemoveJumperRocketCable();
  EndFlightEffect();
}

// Takes down the panels of one kind without touching its flag or model; callers clear those
// separately.
void HeroController::RemoveProgress(TypeItems codeItem) {
  ForEachPanel([codeItem](PanelShowUseItem& panel) {
    if (panel.codeItemNow == codeItem) panel.RemovePanel(true);
  });
}

bool HeroController::HasProgressPanel(TypeItems codeItem) {
  bool found = false;
  ForEachPanel([&](PanelShowUseItem& panel) { found = found || panel.codeItemNow == codeItem; });
  return found;
}

void HeroController::ResetItemUse() {
  for (const char* item : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Cable"})
    Modules::RemoveModelUseItem(NodePtr(), item);
  // These point at the board models just removed by name, so they must not outlive them.
  skisNow = skisHide = nullptr;
  // A crash under the balloon leaves it on the hero; the continue starts on foot.
  DestroyBalloon();
  mesFlyBalloon = isFlying = false;
  if (!Modules::useXPoint) return;
  Modules::xPointPlayer -= Modules::numberXpoint;
  UpdateXPoint();
}

// ------------------------------------------------------------------ kind changes

void HeroController::HideSkis() {
  // The board is hidden, not ended: useSkis stays set, so SetAniAfterFall picks a board kind again
  // after the flight. skisHide keeps its old value when there was no board to hide.
  if (Node* board = Modules::HideModelUseItem(NodePtr(), "Skis")) skisHide = board;
}

// Ends the jetpack (true) or the hoverbike (false) because another ride takes over. Unlike
// RemoveRocketItem and RemoveCableItem, it leaves speed, collider and camera alone, since the new
// ride sets its own.
void HeroController::DropFlight(bool rocket) {
  if (rocket) {
    if (!Modules::useRocket) return;
    Modules::useRocket = false;
    Modules::RemoveModelUseItem(NodePtr(), "Rocket");
  } else {
    if (!Modules::useCable) return;
    Modules::useCable = false;
    Modules::RemoveModelUseItem(NodePtr(), "Cable");
  }
}

void HeroController::SetAniAddMagnet() {
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      typeAniRun = TypeAniRun::runMagnet;
      break;
    case TypeAniRun::runSkis:
      typeAniRun = TypeAniRun::runSkisMagnet;
      break;
    case TypeAniRun::runRocket:
      typeAniRun = TypeAniRun::runRocketMagnet;
      break;
    case TypeAniRun::runCable:
      typeAniRun = TypeAniRun::runCableMagnet;
      break;
    default:
      break;
  }
  PlayAniRun();
  ResetDown(false, false);
}

// The hoverbike gives way completely, with its panel, flag and model, while the magnet is kept and
// merely selects the matching running kind. SetAniAddCable mirrors this for the jetpack.
void HeroController::SetAniAddRocket() {
  RemoveProgress(TypeItems::hoverbike);
  HideSkis();
  DropFlight(false);
  Modules::useJumper = false;
  typeAniRun = Modules::useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket;
  PlayAniRun();
}

void HeroController::SetAniAddCable() {
  RemoveProgress(TypeItems::jetpack);
  HideSkis();
  DropFlight(true);
  Modules::useJumper = false;
  typeAniRun = Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable;
  PlayAniRun();
}

void HeroController::SetAniAddJumper() {
  RemoveProgress(TypeItems::jetpack);
  RemoveProgress(TypeItems::hoverbike);
  HideSkis();
  // Uses the full removal, which resets speed and collider, so the trampoline's own
  // CreateEffectItemFly must come after this method.
  if (Modules::useCable) RemoveCableItem(false);
  if (Modules::useRocket) RemoveRocketItem(false);
  typeAniRun = TypeAniRun::runJumper;
  PlayAniRunJumper();
  ResetDown(false, false);
}

void HeroController::SetAniAddBalloon() {
  RemoveProgress(TypeItems::jetpack);
  RemoveProgress(TypeItems::hoverbike);
  HideSkis();
  DropFlight(false);
  DropFlight(true);
  Modules::useJumper = false;
  // Settles the running kind from the board and magnet flags first, so that typeAniRun already
  // holds the ground kind while the balloon clip plays.
  SetAniAfterFall();
  PlayAniBalloon(TypeAniRun::balloonUp);
  // The ride goes on when the rise has ended, with or without a rise clip.
  mesAniRunNow = TypeAniRun::balloonUp;
}

void HeroController::SetAniAddBonus() {
  // The bonus road starts without power-ups: panels go first, then each active effect is ended
  // with its own method. Passing false keeps them from starting clips that PlayAniRunBonus would
  // replace straight away.
  for (TypeItems kind : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                         TypeItems::jetpack, TypeItems::hoverbike})
    RemoveProgress(kind);
  if (Modules::useSkis) RemoveSkisItem(false);
  if (Modules::usePower) RemovePowerItem();
  if (Modules::useMagnet) RemoveMagnetItem(false);
  if (Modules::useXPoint) RemoveXPointItem();
  if (Modules::useCable) RemoveCableItem(false);
  if (Modules::useRocket) RemoveRocketItem(false);
  typeAniRun = TypeAniRun::runNormal;
  PlayAniRunBonus();
}

void HeroController::SetAniRemoveJumperRocketCable() {
  // Must run before SetAniAfterFall, because it needs the kind of the flight that is ending and
  // the next call overwrites it.
  PlayAniFlightEnd(typeAniRun);
  SetAniAfterFall();
}

// Derives the kind from the flags instead of a remembered one, so changes during the flight count:
// a magnet that ran out in the air while the board is still on gives runSkis.
void HeroController::SetAniAfterFall() {
  if (Modules::useSkis)
    typeAniRun = Modules::useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
  else
    typeAniRun = Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
}

// ------------------------------------------------------------------ flight effect and labels

void HeroController::CreateEffectItemFly(float s) {
  // The factor s scales the jetpack speed: 1 for the jetpack and hoverbike, 0.75 for the
  // trampoline. RemoveEffectItemFly puts the multiplier back to 1.
  Modules::speedAddMoreUse = Modules::speedAddUseRocket * s;
  if (Modules::parSpeedFly) Modules::parSpeedFly->Play();
  // Computed from the original width and not the current one, so going from one flight straight
  // into another stays at double width instead of reaching four times.
  if (myCollider) myCollider->localScale.x = originScaleX * 2;
}

void HeroController::RemoveEffectItemFly() {
  Modules::speedAddMoreUse = 1;
  if (Modules::parSpeedFly) Modules::parSpeedFly->Stop();
  if (myCollider) myCollider->localScale.x = originScaleX;
}

void HeroController::RestoreCameraTilt() {
  // The climb of a flight levels the camera; back on the way down it looks down the track again.
  if (CameraController* cam = CameraController::Main())
    if (cam->mesStartFollow) cam->deltaAngle = cam->originAngle;
}

void HeroController::UpdateXPoint() {
  SetLabel(Modules::textXPointPlay, "x" + std::to_string(Modules::xPointPlayer));
}

void HeroController::AudoHideChallenge() {
  if (Modules::panelChallenge) Modules::panelChallenge->SetActive(false);
}

void HeroController::PlaySparksSkis(bool leftSide) {
  // Looks the board up by name on each call, so it works with whichever model is worn; with no
  // board, or one without the sparks component, nothing plays.
  Node* board = Modules::GetChildObject(NodePtr(), "Skis");
  auto* sparks = board ? board->GetComponent<dashra::PlaySparksSkis>() : nullptr;
  if (sparks) sparks->PlayParticle(leftSide);
}

}  // namespace dashra
