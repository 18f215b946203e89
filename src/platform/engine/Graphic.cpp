/*
 * Works out a widget's final colour on each call from its own colour, its button's tint and the
 * canvas groups above it.
 */
#include "platform/engine/Graphic.hpp"

#include "platform/engine/Button.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

RectTransform* Graphic::Rect() const {
  return GetNode().GetComponent<RectTransform>();
}

Color Graphic::DrawColor() const {
  Color c = color;
  if (const Button* b = GetNode().GetComponent<Button>(); b && b->targetGraphicIsSelf) {
    Color t = b->CurrentTint();
    c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
  }
  // The walk starts at the widget's own node, and alphas multiply: two enabled groups at 0.5 leave
  // a quarter of the opacity.
  for (const Node* n = &GetNode(); n; n = n->Parent())
    if (const CanvasGroup* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) c.a *= g->alpha;
  return c;
}

}  // namespace dashra
