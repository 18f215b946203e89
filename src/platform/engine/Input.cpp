/*
 * Collects queued events and turns key events into held state plus per-frame down and up flags.
 */
#include "platform/engine/Input.hpp"

namespace dashra {

void Input::Reset() {
  held_ = {};
  down_ = {};
  up_ = {};
  mousePosition_ = {};
  pointerHeld_ = false;
  queue_.clear();
}

std::vector<InputEvent> Input::BeginFrame() {
  down_ = {};
  up_ = {};
  std::vector<InputEvent> events;
  // Swapping empties the queue, so events queued while these are handled wait for the next frame.
  events.swap(queue_);
  return events;
}

void Input::ApplyKey(const InputEvent& e) {
  size_t i = Index(e.key);
  if (e.kind == InputEvent::Kind::keyDown) {
    // A repeated keyDown while the key is held does not count as a new press.
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
  } else if (e.kind == InputEvent::Kind::keyUp) {
    if (held_[i]) up_[i] = true;
    held_[i] = false;
  }
}

}  // namespace dashra
