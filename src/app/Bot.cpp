#include "app/Bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/GameLayers.hpp"
#include "core/MessageSaveMe.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "screens/PageMainGame.hpp"
#include "screens/PressPoint.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/TerrainController.hpp"

namespace dashra {

namespace {

constexpr float kLaneWidth = 5;
// How the bot judges heights, relative to the hero's feet (the hero stands 2 tall, rolls 1 tall,
// jumps 5 high).
constexpr float kPassesOver = 2.2f;   // a part this high above the feet is overhead
constexpr float kJumpable = 3.2f;     // a part no higher than this is jumped
constexpr float kRollUnder = 1.1f;    // a part whose bottom is this high is rolled under
constexpr float kStep = 0.7f;         // ramps climb in steps no higher than this
constexpr float kOnTrainTop = 4.2f;   // a standing train no higher than this can be jumped onto

bool Shown(const Node* node) { return node && node->ActiveInHierarchy(); }

struct Part {
  float nearZ, farZ, bottom, top;
  bool walkable;  // a top the hero can run along (standing trains and their ramps)
  bool oncoming;
  float closing;  // extra speed towards the hero, units per second
  bool lanes[3];
  bool front = false;  // the face of a standing train: jumped onto its top, never run into
};

}  // namespace

void Bot::Press(KeyCode key, std::vector<InputEvent>& out) {
  out.push_back(InputEvent::KeyDown(key));
  held_ = key;
}

void Bot::Tap(const Node* target, std::vector<InputEvent>& out) {
  if (!Shown(target)) return;
  pointer_ = PressPoint(*target);
  out.push_back(InputEvent::PointerDown(pointer_));
  pointerDown_ = true;
  uiWaitFrames_ = 20;
}

void Bot::LookAhead(Scene& scene, float heroY, LaneView lanes[3]) const {
  TerrainController* track = TerrainController::Current();
  float speed = (track ? track->numEditSpeed : 30.0f) * Modules::speedGame;
  std::vector<Part> parts;
  for (Collider* collider : scene.Physics().OverlapBox({0, heroY + 6, 90}, {11, 12, 90}, 1u << kLayerBarrier, false)) {
    const BarrierInformation* info = collider->GetNode().GetComponent<BarrierInformation>();
    // Slowing parts only slow the hero, but each touch brings the chaser closer: avoided like the rest.
    if (!info) continue;
    Bounds b = collider->bounds();
    if (b.Max().z < 0.5f || std::fabs(b.center.x) > 8.5f) continue;  // passed, or beside the track
    Part p{b.Min().z, b.Max().z, b.Min().y - heroY, b.Max().y - heroY, false, false, 0, {false, false, false}};
    for (int lane = -1; lane <= 1; ++lane)
      p.lanes[lane + 1] = std::fabs(lane * kLaneWidth - b.center.x) < b.extents.x + 0.6f;
    const BarrierController* whole = collider->GetNode().GetComponentInParent<BarrierController>();
    if (whole && whole->speedMove < 0) {
      p.oncoming = true;
      p.closing = -whole->speedMove * Modules::speedGame * 50.0f;  // per fixed step, 50 steps a second
    }
    p.walkable = info->typeBarrier == TypeBarrier::neverFall && !p.oncoming;
    parts.push_back(p);
  }
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.nearZ < b.nearZ; });
  for (Part& p : parts)
    p.front = !p.walkable && !p.oncoming && std::any_of(parts.begin(), parts.end(), [&](const Part& q) {
      return q.walkable && std::fabs(q.nearZ - p.farZ) < 0.5f && std::fabs(q.top - p.top) < 0.2f &&
             std::equal(std::begin(p.lanes), std::end(p.lanes), std::begin(q.lanes));
    });

  // A lane change crosses into the next lane within about a quarter second: anything there by
  // then that rises above a step bumps the hero's side.
  const float besideReach = speed * 0.45f + 2.0f;
  for (int lane = 0; lane < 3; ++lane) {
    // Ramps: a runnable part is reachable from the feet or from the runnable part just before it.
    std::vector<const Part*> reachable;
    for (const Part& p : parts) {
      if (!p.lanes[lane] || p.bottom >= kPassesOver) continue;
      if (p.nearZ < besideReach && p.farZ > -0.5f && p.top > kStep) lanes[lane].walled = true;
      float distance = p.nearZ - 0.8f;
      if (p.oncoming) distance *= speed / (speed + p.closing);  // met sooner than it looks
      if (p.walkable) {
        bool fromFeet = p.top <= kStep;
        bool fromRamp = std::any_of(reachable.begin(), reachable.end(), [&](const Part* r) {
          return r->farZ >= p.nearZ - 1.5f && r->top >= p.top - kStep;
        });
        if (fromFeet || fromRamp || p.nearZ < 1.0f) {
          reachable.push_back(&p);
          continue;
        }
        if (p.top <= kOnTrainTop) lanes[lane].jumpAt = std::min(lanes[lane].jumpAt, distance);
        else lanes[lane].blockedAt = std::min(lanes[lane].blockedAt, distance);
        continue;
      }
      if (p.oncoming) lanes[lane].oncomingAt = std::min(lanes[lane].oncomingAt, distance);
      if (p.front && p.top <= kOnTrainTop)
        lanes[lane].frontAt = std::min(lanes[lane].frontAt, distance);
      else if (!p.oncoming && p.top <= kJumpable)
        lanes[lane].jumpAt = std::min(lanes[lane].jumpAt, distance);
      else if (!p.oncoming && p.bottom >= kRollUnder) lanes[lane].rollAt = std::min(lanes[lane].rollAt, distance);
      else lanes[lane].blockedAt = std::min(lanes[lane].blockedAt, distance);
    }
  }
}

void Bot::FollowGuide(HeroController& hero, std::vector<InputEvent>& out) {
  // The guided first run asks for left, right, up, down, a double tap, then the head start.
  switch (Modules::stepGuide) {
    case 0: Press(KeyCode::leftArrow, out); break;
    case 1: Press(KeyCode::rightArrow, out); break;
    case 2:
      if (hero.statusHero == StatusHero::run) Press(KeyCode::upArrow, out);
      break;
    case 3: Press(KeyCode::downArrow, out); break;
    case 4: Press(KeyCode::space, out); break;
    default:
      if (Modules::containButtonBuy)
        if (Node* headStart = Modules::containButtonBuy->FindChild("headStart")) Tap(headStart->Find("Body"), out);
      break;
  }
  cooldownFrames_ = 45;  // a player reads the guide before each move
}

void Bot::Play(Scene& scene, std::vector<InputEvent>& out) {
  Node* heroNode = Modules::mainCharacter;
  HeroController* hero = heroNode ? heroNode->GetComponent<HeroController>() : nullptr;
  if (!hero || hero->mesStartMove || !hero->doneBackHero) return;  // one action at a time
  if (Modules::gameGuide == "YES") return FollowGuide(*hero, out);
  TerrainController* track = TerrainController::Current();
  float speed = (track ? track->numEditSpeed : 30.0f) * Modules::speedGame;

  LaneView lanes[3];
  LookAhead(scene, heroNode->Position().y, lanes);
  int lane = std::clamp(hero->numberLaneNew, -1, 1);
  const LaneView& here = lanes[lane + 1];
  // Each action needs its own lead time: a lane change 0.2 s plus reaction, a jump reaches
  // clearance height after a quarter second, a roll is under at once.
  const float changeLead = speed * 1.1f + 6;
  const float jumpLead = speed * 0.32f + 1.5f;
  const float rollLead = speed * 0.28f + 1.0f;

  // A train's face is cleared only once the hero is above its roof: the jump starts earlier.
  const float frontLead = speed * 0.45f + 2.0f;

  auto danger = [&](const LaneView& v) {
    return std::min(v.blockedAt, std::min({v.jumpAt, v.rollAt, v.frontAt}) + 30.0f);
  };
  // On a ramp, or with one starting under the hero, a sideways step would catch the next step with
  // the hero's side: touching what stands in the lane it leaves is a crash.
  float feet = heroNode->Position().y;
  bool climbing = (feet > 0.2f && feet < kOnTrainTop - 0.3f && hero->doneJumpHero) || here.walled;
  // Coming down from a flight onto a train's face: too late to jump, so steer into another lane.
  bool landingOnAFront = !hero->doneJumpHero && here.frontAt < frontLead * 2;
  if ((here.blockedAt < changeLead || landingOnAFront) && !climbing) {
    int best = lane;
    for (int candidate : {lane - 1, lane + 1}) {
      if (candidate < -1 || candidate > 1) continue;
      const LaneView& v = lanes[candidate + 1];
      // Entering a lane with something about to arrive in it only trades one crash for another.
      // So does entering the lane of a train coming down it soon: no time to leave again.
      if (v.walled || v.oncomingAt < speed * 1.5f ||
          std::min({v.blockedAt, v.jumpAt, v.rollAt, v.frontAt}) < speed * 0.3f)
        continue;
      if (danger(v) > danger(lanes[best + 1]) + 1) best = candidate;
    }
    if (best != lane) {
      Press(best < lane ? KeyCode::leftArrow : KeyCode::rightArrow, out);
      cooldownFrames_ = 6;
      return;
    }
  }
  bool grounded = hero->statusHero == StatusHero::run && hero->doneJumpHero;
  // Stopped in the middle of the run (standing on a bush): a player would jump on.
  if (Modules::speedAddMoreUse < 1 && grounded && !hero->mesStartJump) {
    Press(KeyCode::upArrow, out);
    cooldownFrames_ = 10;
    return;
  }
  if (((here.jumpAt < jumpLead && here.jumpAt > 0) || (here.frontAt < frontLead && here.frontAt > 0)) &&
      grounded) {
    Press(KeyCode::upArrow, out);
    cooldownFrames_ = 10;
  } else if (here.rollAt < rollLead && here.rollAt > 0 && !hero->isDown) {
    Press(KeyCode::downArrow, out);
    cooldownFrames_ = 10;
  }
}

bool Bot::HostRoom(const PageMainGame& page, std::vector<InputEvent>& out) {
  if (Shown(page.roomBox)) {
    // START and KICK are enabled once a competitor is in and its name is shown.
    const Node* start = page.roomBox->Find("ButtonStart");
    const Node* name = page.roomBox->Find("textCompetitor");
    if (start && start->GetComponent<Button>()->interactable && name) {
      Tap(page.roomBox->Find(name->GetComponent<Text>()->text == options_.lobbyRaceWith ? "ButtonStart"
                                                                                        : "ButtonKick"),
          out);
      uiWaitFrames_ = 60;  // the relay answers before the next look
    }
    return true;
  }
  if (!Shown(page.networkBox)) return false;
  // The room list shows once the relay is reached; the room is created from there.
  const Node* list = page.networkBox->Find("listRooms");
  if (list && Shown(list->FindChild("Content"))) {
    Tap(page.networkBox->Find("ButtonCreateRoom"), out);
    uiWaitFrames_ = 60;
  }
  return true;
}

std::vector<InputEvent> Bot::Decide(Scene& scene) {
  std::vector<InputEvent> out;
  if (held_ != KeyCode::none) {
    out.push_back(InputEvent::KeyUp(held_));
    held_ = KeyCode::none;
  }
  if (pointerDown_) {
    out.push_back(InputEvent::PointerUp(pointer_));
    pointerDown_ = false;
  }
  if (cooldownFrames_ > 0) {
    --cooldownFrames_;
    return out;
  }
  if (Modules::statusGame == StatusGame::play) {
    raceSeconds_ = Modules::startViewOnline ? raceSeconds_ + Time::deltaTime : 0;
    playSeconds_ = Modules::startViewOnline ? 0 : playSeconds_ + Time::deltaTime;
    shopped_ = false;
    // A racer told to crash stops steering and runs into whatever comes; so does a tired player.
    if (options_.raceCrashSeconds > 0 && raceSeconds_ > options_.raceCrashSeconds) return out;
    if (options_.tireSeconds > 0 && playSeconds_ > options_.tireSeconds) return out;
    Play(scene, out);
    return out;
  }
  playSeconds_ = 0;
  if (uiWaitFrames_ > 0) {
    --uiWaitFrames_;
    return out;
  }
  PageMainGame* page = PageMainGame::Instance;
  if (!page) return out;
  if (Modules::mainCharacter && Shown(Modules::mainCharacter->GetScene().Root().Find("AdvertPanel"))) return out;
  if (Shown(page->mesSaveMeBox)) {
    const MessageSaveMe* box = page->mesSaveMeBox->GetComponent<MessageSaveMe>();
    if (box && box->mesShow)
      Tap(page->mesSaveMeBox->Find(Modules::totalKey >= Modules::CostSaveMe() ? "ButtonSaveMe" : "PanelOutside"), out);
    return out;
  }
  if (Shown(page->mesNotEnoughKey)) return Tap(page->mesNotEnoughKey->Find("ButtonCancel"), out), out;
  if (Shown(page->bonusFirstBox)) return Tap(page->bonusFirstBox->Find("ButtonCloseBox"), out), out;
  if (Shown(page->rateBox)) return Tap(page->rateBox->Find("ButtonClose"), out), out;
  if (Shown(page->resultOnlineBox)) return Tap(page->resultOnlineBox->Find("ButtonOkay"), out), out;
  // Waiting for an opponent: the box stays open until the race starts (or it goes on to the lobby).
  if (Shown(page->findOpponentsBox)) {
    if (!options_.lobbyRaceWith.empty()) Tap(page->findOpponentsBox->Find("ButtonRoomList"), out);
    return out;
  }
  if (HostRoom(*page, out)) return out;
  if (Modules::statusGame == StatusGame::menu && Shown(page->containUIMenu) && page->CheckNoMessageShow()) {
    ++gamesFromMenu_;
    const bool race = options_.raceEvery > 0 ? gamesFromMenu_ % options_.raceEvery == 0 : options_.race;
    return Tap(page->containUIMenu->Find(race ? "ButtonOnline" : "ButtonPlay"), out), out;
  }
  if (Shown(Modules::containOpenBox)) return Tap(Modules::containOpenBox->Find("ButtonTapScene"), out), out;
  if (Shown(Modules::containHighScore)) return Tap(Modules::containHighScore->Find("ButtonTapScene"), out), out;
  if (Shown(Modules::containShopItem)) return Shop(out), out;
  if (Shown(Modules::containAchievement)) return AfterRun(*Modules::containAchievement, out), out;
  return out;
}

void Bot::AfterRun(Node& results, std::vector<InputEvent>& out) {
  if (options_.shop && !shopped_) {
    shopped_ = true;
    bought_ = false;
    return Tap(results.Find("ButtonShop"), out);
  }
  // Home, where the menu chooses between a run and a race, unless every game is the same.
  Tap(results.Find(options_.raceEvery > 0 ? "ButtonGoHome" : "ButtonPlay"), out);
}

void Bot::Shop(std::vector<InputEvent>& out) {
  if (!bought_) {
    bought_ = true;
    // The chest box (the last row) first, else the next row up whose price the coins cover.
    Node* content = Modules::containShopItem->Find("ListBuyItem");
    content = content ? content->Find("Content") : nullptr;
    std::vector<Node*> rows;
    if (content)
      for (auto& row : content->Children())
        if (row->name.rfind("ItemRow", 0) == 0) rows.insert(rows.begin(), row.get());
    for (Node* row : rows) {
      Node* cost = row->Find("textCost");
      const Text* price = cost ? cost->GetComponent<Text>() : nullptr;
      const int coins = price ? std::atoi(price->text.c_str()) : 0;
      if (coins > 0 && coins <= Modules::totalCoin) return Tap(row->Find("ButtonBuy"), out);
    }
  }
  Press(KeyCode::escape, out);  // the back key: home
  uiWaitFrames_ = 20;
}

}  // namespace dashra
