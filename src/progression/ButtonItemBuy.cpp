/*
 * Spends one stocked item on a tap and moves the button column with its own small physics.
 * ClickButton checks the game state and the guide, takes one from the hub's stock and saves it,
 * then has the hero run the item; an emptied stock triggers the closing animation. Update works
 * apart from that: it turns a new press into a push on the other buttons, then lets this one fall
 * to the height RestHeight finds.
 */
#include "progression/ButtonItemBuy.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

namespace {

constexpr Vector2 kPushDown{1, -7000};

HeroController* Hero() {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

float HeroX() {
  return Modules::mainCharacter ? Modules::mainCharacter->Position().x : 0;
}

}  // namespace

void ButtonItemBuy::Awake() {
  button_ = GetNode().GetComponentInChildren<Button>(true);
  if (button_) button_->AddListener([this] { ClickButton(); });
}

void ButtonItemBuy::SetNumber(int value) {
  if (Node* number = GetNode().Find("Number"))
    if (Text* label = number->GetComponent<Text>()) label->text = std::to_string(value);
}

void ButtonItemBuy::ClickButton() {
  if (Modules::statusGame != StatusGame::play) return;
  int* stock = nullptr;
  TypeItems kind = TypeItems::hoverbike;
  if (codeItem == "headStart") {
    if (!Modules::allowUseHoverbike) return;
    // During the guide this button answers only at step 5, where the tap also ends the guide:
    // gameGuide becomes "NO" and is saved, so the next tap skips this block. The panel itself
    // stays one more second, until RemoveGuide.
    if (Modules::gameGuide == "YES") {
      if (Modules::stepGuide != 5) return;
      // The last step of the guided first run.
      if (onReportScreen) onReportScreen("Complete Tutorial");
      Modules::stepGuide = 6;
      Modules::ShowGuideText("playBeginMove");
      if (Node* panel = Modules::panelGameGuide) {
        if (Node* hint = panel->FindChild("IconItemBuy"))
          if (Image* image = hint->GetComponent<Image>()) image->SetEnabled(false);
      }
      Modules::gameGuide = "NO";
      Modules::SaveGameGuide();
      Invoke("RemoveGuide", 1.0f, [this] { RemoveGuide(); });
    }
    stock = &Modules::totalHeadStart;
    if (*stock < 1) return;
    *stock -= 1;
    Modules::SaveHeadStart();
  } else if (codeItem == "scoreBooster") {
    if (Modules::gameGuide == "YES") return;
    stock = &Modules::totalScoreBooster;
    if (*stock < 1) return;
    *stock -= 1;
    Modules::SaveScoreBooster();
    kind = TypeItems::scoreBooster;
  } else {
    return;
  }
  SetNumber(*stock);
  if (HeroController* hero = Hero()) hero->RunFunctionItem(kind, HeroX(), true);
  if (*stock <= 0) {
    *stock = 0;
    if (Animator* animator = GetNode().GetComponent<Animator>()) animator->SetTrigger("TriClose");
  }
}

void ButtonItemBuy::AddForeDown() {
  Node* parent = GetNode().Parent();
  if (!parent) return;
  for (auto& child : parent->Children()) {
    ButtonItemBuy* other = child->GetComponent<ButtonItemBuy>();
    if (!other || other == this || other->codeItem == codeItem) continue;
    other->AddForce(kPushDown);
  }
}

void ButtonItemBuy::RemoveGuide() {
  HideGuide();
}

void ButtonItemBuy::HideGuide() {
  if (Modules::panelGameGuide) Modules::panelGameGuide->SetActive(false);
  if (Modules::hooks.showMissionsChallenge) Modules::hooks.showMissionsChallenge();
}

float ButtonItemBuy::RestHeight() const {
  // On top of the highest button below this one that is still up, or on the column's foot.
  float rest = 0;
  float own = GetNode().localPosition.y;
  if (Node* parent = GetNode().Parent()) {
    for (auto& child : parent->Children()) {
      // A button that is gone or hidden holds nothing up, which is what lets those above it fall.
      if (child.get() == NodePtr() || child->IsDestroyed() || !child->ActiveInHierarchy()) continue;
      if (!child->GetComponent<ButtonItemBuy>()) continue;
      float y = child->localPosition.y;
      // With buttons at 0 and 120, the one at 240 gets max(0 + 120, 120 + 120) = 240 and stays;
      // once the middle one goes it gets 120 and falls there. The half-pixel margin keeps two
      // buttons at the same height from lifting each other.
      if (y < own - 0.5f) rest = std::max(rest, y + spacing);
    }
  }
  return rest;
}

void ButtonItemBuy::Update() {
  bool pressed = button_ && button_->IsPressed();
  // Only the change to pressed pushes; a held button would otherwise add 1400 per second of
  // downward speed on each frame.
  if (pressed && !wasPressed_) AddForeDown();
  wasPressed_ = pressed;

  Node& node = GetNode();
  float rest = RestHeight();
  // A resting button that was just pushed has a negative velocity, so it goes on to the step
  // below, which puts it back at its rest height.
  if (node.localPosition.y <= rest && velocity.y >= 0) {
    velocity = {};
    return;
  }
  float dt = Time::deltaTime;
  velocity.y -= gravity * dt;
  node.localPosition.x += velocity.x * dt;
  node.localPosition.y += velocity.y * dt;
  if (node.localPosition.y <= rest) {
    node.localPosition.y = rest;
    velocity = {};
  }
}

}  // namespace dashra
