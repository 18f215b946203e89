#pragma once
// A scrolling list: dragging moves the `content` node (a child, usually under a clipping viewport)
// inside this node's rectangle, without leaving empty space at the ends.

#include "platform/engine/Component.hpp"
#include "platform/engine/PointerHandler.hpp"

namespace dashra {

class Node;

class ScrollRect : public ComponentOf<ScrollRect>, public PointerHandler {
 public:
  Node* content = nullptr;
  bool horizontal = false;
  bool vertical = true;

  void RemapReferences(const CloneMap& map) override { content = map.Remap(content); }
  void OnPointerDown(const PointerEvent& e) override { last_ = e.canvasPosition; }
  void OnPointerDrag(const PointerEvent& e) override;
  // Scroll position 0 (start) .. 1 (end) along the scrolling axis.
  void SetNormalizedPosition(float t);
  float NormalizedPosition() const;

 private:
  void Clamp();
  Vector2 last_;
};

}  // namespace dashra
