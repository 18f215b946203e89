#pragma once
// Layout of a UI node inside its parent's rectangle, in reference pixels (y up).
// The node's pivot sits at: parent rect origin + parent size x (anchor point) + anchoredPosition,
// where the anchor point lies between anchorMin and anchorMax at the pivot fraction. The node's own
// localPosition (x, y) is added on top, and its localScale (x, y) scales around the pivot; this is
// what pop and slide animations move.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

// Canvas-space placement of a node: canvas = offset + scale * local.
struct UiPlacement {
  Vector2 offset;
  Vector2 scale{1, 1};
  Vector2 Apply(Vector2 local) const { return {offset.x + scale.x * local.x, offset.y + scale.y * local.y}; }
  Rect Apply(const Rect& r) const {
    Vector2 a = Apply(Vector2{r.x, r.y});
    Vector2 b = Apply(Vector2{r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
};

class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  void SetStretch() {  // fill the parent
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  // Size of the rectangle in this node's own units (before its scale).
  Vector2 Size() const;
  // The rectangle in this node's own units, origin at the pivot.
  Rect LocalRect() const;
  // Where this node's local units land on the canvas.
  UiPlacement Placement() const;
  // The rectangle on the canvas (reference pixels).
  Rect CanvasRect() const { return Placement().Apply(LocalRect()); }

 private:
  const RectTransform* ParentRect() const;
};

}  // namespace dashra
