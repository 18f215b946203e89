#include "hero/PanelShowUseItem.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

namespace {

constexpr float kRemoveDelay = 0.3f;  // seconds between the close animation and the removal

HeroController* Hero() {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

}  // namespace

Vector3 PanelShowUseItem::SlotPosition(int slot) {
  Vector3 column = slot % 2 == 0 ? leftColumn : rightColumn;
  return {column.x, static_cast<float>(slot / 2) * rowHeight, column.z};
}

void PanelShowUseItem::Awake() {
  if (imgProgressBar) return;
  if (Node* bar = GetNode().Find("RunTime")) imgProgressBar = bar->GetComponent<Image>();
}

void PanelShowUseItem::ShowBar(float amount) {
  if (imgProgressBar) imgProgressBar->SetFillAmount(amount);
}

void PanelShowUseItem::ResetTime(Vector2 newTime) {
  long long seconds = RoundToInt(Random::Range(newTime.x, newTime.y));
  totalTime = Modules::SecondsToTimePerFrame(static_cast<int>(std::max(seconds, 0LL)));
  runTimeCool = 0;
  if (closing_) {
    // Collected again while closing: the removal is called off and the panel shows again.
    closing_ = false;
    CancelInvoke("DestroyPanel");
    GetNode().SetActive(true);
  }
  ShowBar(1);
}

void PanelShowUseItem::RemovePanel(bool handleContentInput) {
  handleContent = handleContentInput;
  runTimeCool = totalTime;
}

void PanelShowUseItem::SetClosePanel() {
  if (Animator* animator = GetNode().GetComponent<Animator>()) {
    animator->ResetTrigger("TriOpen");
    animator->SetTrigger("TriClose");
  }
  Invoke("DestroyPanel", kRemoveDelay, [this] { DestroyPanel(); });
}

void PanelShowUseItem::FixedUpdate() {
  if (gone_) return;
  if (Modules::statusGame == StatusGame::over) {
    // A crash takes every panel away without ending its power-up; a continue clears the flags.
    gone_ = true;
    CancelInvoke();
    Destroy(NodePtr());
    return;
  }
  if (closing_) return;
  if (runTimeCool >= totalTime) {
    closing_ = true;
    ShowBar(0);
    SetClosePanel();
    return;
  }
  // Flights run on their own clock; the ground power-ups wait while the hero is in the air, under
  // the balloon or on the bonus road.
  bool flight = codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike;
  if (flight || (Modules::statusGame == StatusGame::play && !HeroController::FlightActive()))
    runTimeCool += 1;
  ShowBar(totalTime > 0 ? static_cast<float>(totalTime - runTimeCool) / static_cast<float>(totalTime) : 0);
}

void PanelShowUseItem::DestroyPanel() {
  if (gone_) return;
  gone_ = true;
  closing_ = false;
  // A crash in the meantime leaves the power-up as it is, as for the panels it takes away.
  if (handleContent && Modules::statusGame != StatusGame::over) {
    if (HeroController* hero = Hero()) {
      switch (codeItemNow) {
        case TypeItems::sneaker:
          hero->RemovePowerItem();
          break;
        case TypeItems::magnet:
          hero->RemoveMagnetItem(true);
          break;
        case TypeItems::xpoint:
          hero->RemoveXPointItem();
          break;
        case TypeItems::hoverboard:
          hero->RemoveSkisItem(true);
          break;
        default:
          // The jetpack and the hoverbike end when the hero comes down.
          break;
      }
    }
  }
  if (Node* parent = GetNode().Parent()) {
    for (auto& child : parent->Children()) {
      PanelShowUseItem* other = child->GetComponent<PanelShowUseItem>();
      if (!other || other == this || other->gone_) continue;
      if (other->numberSlot % 2 != numberSlot % 2 || other->numberSlot <= numberSlot) continue;
      other->numberSlot -= 2;
      other->AddForceDown();
    }
  }
  Destroy(NodePtr());
}

void PanelShowUseItem::AddForceDown() {
  falling_ = true;
}

void PanelShowUseItem::Update() {
  if (!falling_) return;
  Node& node = GetNode();
  Vector3 target = SlotPosition(numberSlot);
  node.localPosition = Vector3::MoveTowards(node.localPosition, target, dropSpeed * Time::deltaTime);
  if (Vector3::Distance(node.localPosition, target) <= 0.01f) {
    node.localPosition = target;
    falling_ = false;
  }
}

}  // namespace dashra
