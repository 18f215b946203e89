/*
 * A tap sets a direction, and each physics step moves the row's height toward that end and
 * restacks the list so the rows below follow. StartMove begins a move for this row and for the
 * siblings it closes; FixedUpdate alone ends it.
 */
#include "progression/ButtonDownItem.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RectTransform.hpp"

namespace dashra {

float ButtonDownItem::Height() const {
  const RectTransform* rt = GetNode().GetComponent<RectTransform>();
  return rt ? rt->sizeDelta.y : minHeightItem;
}

void ButtonDownItem::SetHeight(float height) {
  if (RectTransform* rt = GetNode().GetComponent<RectTransform>()) rt->sizeDelta.y = height;
}

void ButtonDownItem::ButtonClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // statusOpen is false during a whole move, so the direction tells that a row is opening: tapping
  // it then turns it back, and tapping a closing one reopens it.
  const bool opening = !statusOpen && direction_ <= 0;
  if (!opening) {
    StartMove(-1);
    return;
  }
  StartMove(+1);
  if (!listItems) return;
  for (auto& child : listItems->Children())
    if (ButtonDownItem* other = child->GetComponent<ButtonDownItem>();
        other && other != this && (other->statusOpen || other->direction_ > 0))
      other->StartMove(-1);
}

void ButtonDownItem::StartMove(int direction) {
  direction_ = direction;
  steps_ = 0;
  statusOpen = false;
}

void ButtonDownItem::FixedUpdate() {
  if (direction_ == 0) return;
  const float step = (maxHeightItem - minHeightItem) / timeRun;
  // With the defaults a step is (160 - 80) / 10 = 8: nine steps reach 152 and the tenth sets 160
  // exactly. The clamp matters after a reversal, when the row can reach its end early.
  if (++steps_ < timeRun) {
    SetHeight(std::clamp(Height() + direction_ * step, minHeightItem, maxHeightItem));
  } else {
    SetHeight(direction_ > 0 ? maxHeightItem : minHeightItem);
    statusOpen = direction_ > 0;
    direction_ = 0;
  }
  if (listItems) Restack(*listItems);
}

void ButtonDownItem::Restack(Node& list) {
  float top = 0;
  for (auto& child : list.Children()) {
    if (!child->ActiveSelf()) continue;
    RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    // Rows of 80, 160 and 80 get y 0, -80 and -240, and the list becomes 320 long.
    rt->anchoredPosition.y = -top;
    top += rt->sizeDelta.y;
  }
  if (RectTransform* rt = list.GetComponent<RectTransform>()) rt->sizeDelta.y = top;
}

}  // namespace dashra
