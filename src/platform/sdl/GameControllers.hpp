#pragma once
// Game controllers as the keys the game already reads, so a controller plays through the same path
// as the keyboard and the swipes: the d-pad's left and right or the left stick change lanes (the
// arrow keys), A jumps (up), B rolls (down), X calls the hoverboard (space) and Start is the back
// key (escape: pauses a run, resumes from the pause box). Controllers may come and go while the
// game runs.

#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace dashra {

class GameControllers {
 public:
  GameControllers() = default;
  ~GameControllers() { Close(); }
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // Starts SDL's controller support and opens the controllers attached now; false when SDL has
  // none (the game plays on without).
  bool Open();
  void Close();
  // One SDL event: controllers added or removed, buttons and the left stick become key events.
  void Handle(const SDL_Event& event);
  int Count() const { return static_cast<int>(open_.size()); }

  // Stick travel (of 32767) past which the stick counts as pushed, and back under which it counts
  // as released again: the gap keeps a stick resting near the edge from chattering.
  static constexpr int pushed = 16000, released = 8000;

 private:
  void Attach(int deviceIndex);
  void Stick(int value);

  bool started_ = false;
  std::vector<_SDL_GameController*> open_;
  int stick_ = 0;  // -1 pushed left, 1 pushed right, 0 resting
};

}  // namespace dashra
