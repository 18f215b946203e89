/*
 * Routes input events to the component under the pointer or to the focused one. A press looks for
 * the topmost graphic, then climbs to the nearest handler and remembers it in pressed_; moves,
 * holds and the release go to that handler wherever the pointer is, unless a scrolling list takes
 * the press over. Text and keys go to focused_ instead. Both are plain pointers, so Forget must be
 * called before a component they may name is destroyed.
 */
#include "platform/engine/UiSystem.hpp"

#include <algorithm>

#include "platform/engine/Canvas.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Graphic.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/InputField.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/ScrollRect.hpp"

namespace dashra {

namespace {

PointerHandler* AsHandler(Component* c) {
  return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

// Forward walk in drawing order, keeping the last hit (the topmost).
void Walk(const Node& node, Vector2 point, bool clipped, Graphic*& hit) {
  if (!node.ActiveInHierarchy()) return;
  // An enabled group that does not block raycasts hides its whole subtree from the pointer, not
  // just its own graphics.
  if (const CanvasGroup* g = node.GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts)
    return;
  bool clipsChildren = false;
  for (auto& c : node.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (!graphic || !graphic->IsActiveAndEnabled()) continue;
    const RectTransform* rt = graphic->Rect();
    if (!rt) continue;
    bool inside = rt->CanvasRect().Contains(point);
    if (auto* image = dynamic_cast<Image*>(graphic); image && image->clipChildren) {
      clipsChildren = true;
      // `clipped` is passed by value, so this reaches the node's later components and its
      // descendants but not its siblings.
      if (!inside) clipped = true;
    }
    if (graphic->raycastTarget && inside && !clipped) hit = graphic;
  }
  (void)clipsChildren;
  // Children come after the node's own graphics and later siblings after earlier ones, so each
  // later hit replaces the one beneath it.
  for (auto& child : node.Children()) Walk(*child, point, clipped, hit);
}

}  // namespace

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
  canvases_.push_back(canvas);
  // The stable sort keeps canvases of equal sortingOrder in the order they were added.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

Graphic* UiSystem::HitTest(Vector2 screen) const {
  // Goes from the topmost canvas down and stops at the first hit. Each canvas converts the screen
  // point to its own coordinates.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    Graphic* hit = nullptr;
    Walk((*it)->GetNode(), (*it)->ScreenToCanvas(screen), false, hit);
    if (hit) return hit;
  }
  return nullptr;
}

Component* UiSystem::HandlerAt(Vector2 screen) const {
  Graphic* hit = HitTest(screen);
  if (!hit) return nullptr;
  // The nearest active handler decides. If it is not interactable the result is null, so a
  // disabled button inside a list does not pass the press to the list.
  for (Node* n = &hit->GetNode(); n; n = n->Parent())
    for (auto& c : n->Components())
      if (PointerHandler* h = AsHandler(c.get()); h && c->IsActiveAndEnabled())
        return h->IsInteractable() ? c.get() : nullptr;
  return nullptr;
}

PointerEvent UiSystem::MakeEvent(Vector2 screen, const Component* handler) const {
  // Without a handler or a canvas above it, canvasPosition stays equal to the screen position.
  PointerEvent e{screen, screen};
  if (handler)
    if (const Canvas* canvas = handler->GetNode().GetComponentInParent<Canvas>())
      e.canvasPosition = canvas->ScreenToCanvas(screen);
  return e;
}

void UiSystem::SetFocus(Component* handler) {
  if (focused_ == handler) return;
  if (PointerHandler* old = AsHandler(focused_)) old->OnFocusLost();
  focused_ = handler;
}

void UiSystem::HandleEvent(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::pointerDown: {
      Input::SetMousePosition(event.position);
      Input::SetPointerHeld(true);
      lastPointer_ = event.position;
      pressed_ = HandlerAt(event.position);
      downAt_ = event.position;
      PointerHandler* h = AsHandler(pressed_);
      // A press elsewhere drops the focus at once, but focus is gained only on a completed click,
      // so a press that turns into a scroll does not focus the row.
      if (!h || !h->TakesFocus()) SetFocus(nullptr);
      if (h) h->OnPointerDown(MakeEvent(event.position, pressed_));
      break;
    }
    case InputEvent::Kind::pointerMove: {
      Input::SetMousePosition(event.position);
      lastPointer_ = event.position;
      // Runs before the drag call so that a list taking over receives this same move as its first
      // drag.
      HandOverToScrollList(event.position);
      if (PointerHandler* h = AsHandler(pressed_); h && pressed_->IsActiveAndEnabled())
        h->OnPointerDrag(MakeEvent(event.position, pressed_));
      break;
    }
    case InputEvent::Kind::pointerUp: {
      Input::SetMousePosition(event.position);
      Input::SetPointerHeld(false);
      Component* target = pressed_;
      // Cleared before the handler is called, so the press is already over for any code that
      // OnPointerUp runs.
      pressed_ = nullptr;
      PointerHandler* h = AsHandler(target);
      if (!h || !target->IsActiveAndEnabled()) break;
      h->OnPointerUp(MakeEvent(event.position, target));
      // A click needs the release over the same handler (the handler may be gone after OnPointerUp).
      if (target == HandlerAt(event.position) && target->IsActiveAndEnabled()) {
        if (h->TakesFocus()) SetFocus(target);
        h->OnPointerClick(MakeEvent(event.position, target));
      }
      break;
    }
    case InputEvent::Kind::text:
      if (PointerHandler* f = AsHandler(focused_)) f->OnText(event.text);
      break;
    case InputEvent::Kind::keyDown:
      if (auto* field = dynamic_cast<InputField*>(focused_)) {
        if (event.key == KeyCode::backspace) field->Backspace();
        if (event.key == KeyCode::enter) SetFocus(nullptr);
      }
      break;
    case InputEvent::Kind::keyUp:
      break;
  }
}

void UiSystem::HandOverToScrollList(Vector2 position) {
  // A press that starts on a row of a scrolling list and then travels is a scroll, not a tap: the
  // row lets go (no click) and the list takes the press from where it went down.
  constexpr float kDragPixels = 12;
  // Distance is measured in screen units from the point of the press: a move of 5 still drags the
  // row, while 12 or more hands over.
  if (!pressed_ || dynamic_cast<ScrollRect*>(pressed_) || Vector2::Distance(position, downAt_) < kDragPixels) return;
  ScrollRect* list = pressed_->GetNode().GetComponentInParent<ScrollRect>();
  if (!list || !list->IsActiveAndEnabled()) return;
  if (PointerHandler* h = AsHandler(pressed_)) h->OnPointerUp(MakeEvent(position, pressed_));
  pressed_ = list;
  // The list starts from the original press point, so its next drag covers the full distance
  // travelled and the content catches up with the pointer.
  list->OnPointerDown(MakeEvent(downAt_, list));
}

void UiSystem::AfterEvents() {
  // No event supplies a position here, so the last one seen is used; a still pointer keeps
  // producing held calls.
  if (PointerHandler* h = AsHandler(pressed_); h && pressed_->IsActiveAndEnabled())
    h->OnPointerHeld(MakeEvent(lastPointer_, pressed_));
}

// Only clears the pointers. OnFocusLost is not called, since the component may be in the middle of
// its destruction.
void UiSystem::Forget(const Component* component) {
  if (pressed_ == component) pressed_ = nullptr;
  if (focused_ == component) focused_ = nullptr;
}

}  // namespace dashra
