#pragma once
// Routes the pointer to UI widgets. A press goes to the topmost graphic under the pointer that
// catches rays (later siblings and higher canvases are on top), and from there to the nearest
// PointerHandler at or above it; the whole press (down, drags, held, up, click) stays with that
// handler. Typed text goes to the focused input field.

#include <vector>

#include "platform/engine/Input.hpp"
#include "platform/engine/PointerHandler.hpp"

namespace dashra {

class Scene;
class Canvas;
class Component;
class Graphic;
class Node;

class UiSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Enabled canvases, lowest sorting order first (drawing order).
  const std::vector<Canvas*>& Canvases() const { return canvases_; }

  // Frame step 1.
  void HandleEvent(const InputEvent& event);
  void AfterEvents();

  // Topmost ray-catching graphic under a screen point.
  Graphic* HitTest(Vector2 screenPosition) const;
  // The handler that a press at this point would go to, or nullptr.
  Component* HandlerAt(Vector2 screenPosition) const;
  Component* PressedHandler() const { return pressed_; }
  // A component going away must not be called again.
  void Forget(const Component* component);

 private:
  PointerEvent MakeEvent(Vector2 screen, const Component* handler) const;
  void SetFocus(Component* handler);
  void HandOverToScrollList(Vector2 position);

  Scene& scene_;
  std::vector<Canvas*> canvases_;
  Component* pressed_ = nullptr;
  Component* focused_ = nullptr;
  Vector2 lastPointer_;
  Vector2 downAt_;  // where the current press went down
};

}  // namespace dashra
