/*
 * Computes UI layout on demand. Size and Placement climb through the parents until they meet a
 * canvas or a parent without a RectTransform. Nothing is cached, so a change to any ancestor shows
 * in the next call, at the price of a walk up the tree.
 */
#include "platform/engine/RectTransform.hpp"

#include "platform/engine/Canvas.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

const RectTransform* RectTransform::ParentRect() const {
  Node* p = GetNode().Parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
  if (const Canvas* canvas = GetNode().GetComponent<Canvas>()) return canvas->Size();
  const RectTransform* parent = ParentRect();
  Vector2 parentSize = parent ? parent->Size() : Vector2{0, 0};
  // With anchors 0 and 1, a parent 800 wide and sizeDelta -20, the width is 780; with equal
  // anchors it is sizeDelta alone.
  return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
  Vector2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

UiPlacement RectTransform::Placement() const {
  const Node& node = GetNode();
  if (node.GetComponent<Canvas>()) {
    // The canvas fills the screen: its pivot is at the bottom-left corner of the canvas space.
    Vector2 s = Size();
    return {{pivot.x * s.x, pivot.y * s.y}, {node.localScale.x, node.localScale.y}};
  }
  const RectTransform* parent = ParentRect();
  UiPlacement parentPlacement;
  Rect parentRect;
  if (parent) {
    parentPlacement = parent->Placement();
    parentRect = parent->LocalRect();
  }
  Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                 anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  Vector2 pivotInParent{
      parentRect.x + parentRect.width * anchor.x + anchoredPosition.x + node.localPosition.x,
      parentRect.y + parentRect.height * anchor.y + anchoredPosition.y + node.localPosition.y};
  UiPlacement p;
  // The node's own scale is left out of the offset, so scaling it never moves its pivot; children
  // get it through `scale`.
  p.offset = parentPlacement.Apply(pivotInParent);
  p.scale = {parentPlacement.scale.x * node.localScale.x, parentPlacement.scale.y * node.localScale.y};
  return p;
}

}  // namespace dashra
