#include "platform/engine/ScrollRect.hpp"

#include <algorithm>

#include "platform/engine/Node.hpp"
#include "platform/engine/RectTransform.hpp"

namespace dashra {

namespace {
// How far the content may travel along one axis: content size beyond the view size.
float Travel(float contentSize, float viewSize) {
  return std::max(0.0f, contentSize - viewSize);
}
}  // namespace

void ScrollRect::OnPointerDrag(const PointerEvent& e) {
  if (!content) return;
  RectTransform* rt = content->GetComponent<RectTransform>();
  if (!rt) return;
  Vector2 d = e.canvasPosition - last_;
  last_ = e.canvasPosition;
  if (horizontal) rt->anchoredPosition.x += d.x;
  if (vertical) rt->anchoredPosition.y += d.y;
  Clamp();
}

// Content is laid out from the top (vertical lists) or the left (horizontal lists): anchoredPosition
// 0 shows the start; positive y (or negative x) scrolls towards the end.
void ScrollRect::Clamp() {
  RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
  const RectTransform* view = GetNode().GetComponent<RectTransform>();
  if (!rt || !view) return;
  Vector2 cs = rt->Size(), vs = view->Size();
  if (vertical) rt->anchoredPosition.y = std::clamp(rt->anchoredPosition.y, 0.0f, Travel(cs.y, vs.y));
  if (horizontal) rt->anchoredPosition.x = std::clamp(rt->anchoredPosition.x, -Travel(cs.x, vs.x), 0.0f);
}

void ScrollRect::SetNormalizedPosition(float t) {
  RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
  const RectTransform* view = GetNode().GetComponent<RectTransform>();
  if (!rt || !view) return;
  t = std::clamp(t, 0.0f, 1.0f);
  Vector2 cs = rt->Size(), vs = view->Size();
  if (vertical) rt->anchoredPosition.y = t * Travel(cs.y, vs.y);
  if (horizontal) rt->anchoredPosition.x = -t * Travel(cs.x, vs.x);
}

float ScrollRect::NormalizedPosition() const {
  const RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
  const RectTransform* view = GetNode().GetComponent<RectTransform>();
  if (!rt || !view) return 0;
  Vector2 cs = rt->Size(), vs = view->Size();
  float travel = vertical ? Travel(cs.y, vs.y) : Travel(cs.x, vs.x);
  if (travel <= 0) return 0;
  return vertical ? rt->anchoredPosition.y / travel : -rt->anchoredPosition.x / travel;
}

}  // namespace dashra
