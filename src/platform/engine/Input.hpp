#pragma once
// Keys, pointer and screen size. Backends queue events; the scene applies them at the start of
// each frame (frame step 1), so game code sees a stable state for the whole frame.
// Pointer positions are screen pixels with the origin at the bottom-left corner, y up.

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Math.hpp"

namespace dashra {

enum class KeyCode {
  none,
  escape,
  c,
  leftArrow,
  rightArrow,
  upArrow,
  downArrow,
  a,
  d,
  w,
  s,
  space,
  f3,
  f11,
  enter,
  backspace,
  count
};

struct InputEvent {
  enum class Kind { pointerDown, pointerMove, pointerUp, keyDown, keyUp, text };
  Kind kind = Kind::pointerMove;
  Vector2 position;  // pointer events
  KeyCode key = KeyCode::none;
  std::string text;  // typed UTF-8 text

  static InputEvent PointerDown(Vector2 p) { return {Kind::pointerDown, p, KeyCode::none, {}}; }
  static InputEvent PointerMove(Vector2 p) { return {Kind::pointerMove, p, KeyCode::none, {}}; }
  static InputEvent PointerUp(Vector2 p) { return {Kind::pointerUp, p, KeyCode::none, {}}; }
  static InputEvent KeyDown(KeyCode k) { return {Kind::keyDown, {}, k, {}}; }
  static InputEvent KeyUp(KeyCode k) { return {Kind::keyUp, {}, k, {}}; }
  static InputEvent Typed(std::string t) { return {Kind::text, {}, KeyCode::none, std::move(t)}; }
};

struct Screen {
  static inline int width = 480;
  static inline int height = 800;
};

class Input {
 public:
  static void Queue(InputEvent event) { queue_.push_back(std::move(event)); }
  static bool GetKey(KeyCode key) { return held_[Index(key)]; }
  static bool GetKeyDown(KeyCode key) { return down_[Index(key)]; }
  static bool GetKeyUp(KeyCode key) { return up_[Index(key)]; }
  static Vector2 MousePosition() { return mousePosition_; }
  static bool PointerHeld() { return pointerHeld_; }
  static void Reset();

  // Frame step 1: starts a new frame of key state and returns the queued events in order.
  static std::vector<InputEvent> BeginFrame();
  static void SetMousePosition(Vector2 p) { mousePosition_ = p; }
  static void SetPointerHeld(bool held) { pointerHeld_ = held; }
  static void ApplyKey(const InputEvent& e);

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::count);
  static inline std::array<bool, kKeys> held_{}, down_{}, up_{};
  static inline Vector2 mousePosition_{};
  static inline bool pointerHeld_ = false;
  static inline std::vector<InputEvent> queue_;
};

}  // namespace dashra
