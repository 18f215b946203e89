/*
 * Turns a widget's canvas rectangle into one screen point, asking the scene's UiSystem which
 * handler would receive a press there. The centre is tried first, and a 9 by 9 grid of inner
 * points only when something else answers at the centre.
 */
#include "screens/PressPoint.hpp"

#include "platform/engine/Canvas.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/UiSystem.hpp"

namespace dashra {

Vector2 PressPoint(const Node& widget) {
  const Canvas* canvas = widget.GetComponentInParent<Canvas>();
  const RectTransform* rt = widget.GetComponent<RectTransform>();
  if (!canvas || !rt) return {};
  const float s = canvas->ScaleFactor();
  const Rect r = rt->CanvasRect();
  auto onScreen = [&](float fx, float fy) { return Vector2{(r.x + r.width * fx) * s, (r.y + r.height * fy) * s}; };
  // The handler that should take the press: the widget's own, or the nearest one above it.
  Component* mine = nullptr;
  for (const Node* n = &widget; n && !mine; n = n->Parent())
    for (auto& c : n->Components())
      if (dynamic_cast<PointerHandler*>(c.get())) {
        mine = c.get();
        break;
      }
  UiSystem& ui = widget.GetScene().Ui();
  Vector2 centre = onScreen(0.5f, 0.5f);
  if (!mine || ui.HandlerAt(centre) == mine) return centre;
  // Tenths 1 to 9 keep the samples off the edges: a rectangle 200 wide is probed at 20, 40 and so
  // on up to 180.
  for (int y = 1; y < 10; ++y)
    for (int x = 1; x < 10; ++x) {
      Vector2 p = onScreen(x / 10.0f, y / 10.0f);
      if (ui.HandlerAt(p) == mine) return p;
    }
  return centre;
}

}  // namespace dashra
