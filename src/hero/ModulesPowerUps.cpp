// The hub's opening of a power-up's progress panel.

#include <set>
#include <vector>

#include "core/Modules.hpp"
#include "hero/PanelShowUseItem.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

namespace {

std::vector<PanelShowUseItem*> LivePanels(const Node& container) {
  std::vector<PanelShowUseItem*> panels;
  for (auto& child : container.Children()) {
    if (child->IsDestroyed()) continue;
    if (PanelShowUseItem* panel = child->GetComponent<PanelShowUseItem>(); panel && !panel->Gone())
      panels.push_back(panel);
  }
  return panels;
}

// The first free slot. While head starts or score boosters are owned the left column belongs to
// the in-run buttons, so only odd (right-column) slots are taken.
int FreeSlot(const std::vector<PanelShowUseItem*>& panels) {
  bool keepLeft = Modules::totalHeadStart != 0 || Modules::totalScoreBooster != 0;
  if (panels.empty()) return keepLeft ? 1 : 0;
  std::set<int> used;
  int largest = 0;
  for (const PanelShowUseItem* panel : panels) {
    used.insert(panel->numberSlot);
    largest = std::max(largest, panel->numberSlot);
  }
  for (int s = 0; s <= largest + 2; ++s) {
    if (used.count(s)) continue;
    if (keepLeft && s % 2 == 0) continue;
    return s;
  }
  return largest + 2;  // not reached: one of the two slots above the largest has the right parity
}

}  // namespace

void Modules::SetPanelShowItem(TypeItems codeItem, const std::string& icon) {
  Node* container = containMesItems;
  if (!container) return;
  std::vector<PanelShowUseItem*> panels = LivePanels(*container);
  for (PanelShowUseItem* panel : panels) {
    if (panel->codeItemNow != codeItem) continue;
    if (Animator* animator = panel->GetNode().GetComponent<Animator>()) {
      animator->ResetTrigger("TriOpen");
      animator->ResetTrigger("TriClose");
      animator->SetTrigger("TriOpen");
    }
    panel->ResetTime(GetTimeItemUse(codeItem));
    return;
  }

  int slot = FreeSlot(panels);
  const Node* layout = slot % 2 == 0 ? panelShowEatItemsLeft : panelShowEatItemsRight;
  Scene& scene = container->GetScene();
  // Without a layout the panel still times its power-up, unseen.
  Node* copy =
      layout ? scene.Instantiate(*layout, container) : scene.CreateNode("PanelShowUseItem", container);
  copy->localPosition = PanelShowUseItem::SlotPosition(slot);
  copy->SetActive(true);
  PanelShowUseItem* panel = copy->GetComponent<PanelShowUseItem>();
  if (!panel) panel = copy->AddComponent<PanelShowUseItem>();
  panel->numberSlot = slot;
  panel->codeItemNow = codeItem;
  panel->timeUseItem = GetTimeItemUse(codeItem);
  if (Node* picture = GetChildObject(copy, "Icon"))
    if (Image* image = picture->GetComponent<Image>()) image->sprite = icon;
  if (Node* bar = GetChildObject(copy, "RunTime")) {
    if (Image* image = bar->GetComponent<Image>()) {
      panel->imgProgressBar = image;
      image->SetFillAmount(1);
    }
  }
  if (Node* number = GetChildObject(copy, "Number"))
    if (Text* label = number->GetComponent<Text>())
      label->text = codeItem == TypeItems::hoverboard ? std::to_string(totalSkis - 1) : std::string();
  if (Animator* animator = copy->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  panel->AddForceDown();
  panel->ResetTime(panel->timeUseItem);
}

}  // namespace dashra
