/*
 * Converts between screen pixels and canvas units through one scale factor, and keeps the canvas
 * listed in the scene's UI system while it is enabled.
 */
#include "platform/engine/Canvas.hpp"

#include <algorithm>

#include "platform/engine/Input.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/UiSystem.hpp"

namespace dashra {

// A 1080 x 1920 screen gives min(2.25, 2.4) = 2.25. A zero-sized screen yields 1, so the divisions
// in Size and ScreenToCanvas stay finite.
float Canvas::ScaleFactor() const {
  float s = std::min(Screen::width / referenceSize.x, Screen::height / referenceSize.y);
  return s > 0 ? s : 1.0f;
}

Vector2 Canvas::Size() const {
  float s = ScaleFactor();
  return {Screen::width / s, Screen::height / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
  float s = ScaleFactor();
  return {screen.x / s, screen.y / s};
}

void Canvas::OnEnable() {
  GetScene().Ui().AddCanvas(this);
}
void Canvas::OnDisable() {
  GetScene().Ui().RemoveCanvas(this);
}

}  // namespace dashra
