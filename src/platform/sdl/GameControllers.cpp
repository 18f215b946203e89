/*
 * Turns SDL game controller events into key events on the engine's input queue. Open starts the
 * SDL subsystem and attaches the devices present; Handle then keeps the list of open controllers
 * current, sends buttons through KeyOf to QueueKey and passes left-stick motion to Stick. All
 * controllers share one stick state. Close undoes Open.
 */
#include "platform/sdl/GameControllers.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"

namespace dashra {

namespace {
KeyCode KeyOf(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return KeyCode::leftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return KeyCode::rightArrow;
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::upArrow;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::downArrow;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::space;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::escape;
    default:
      return KeyCode::none;
  }
}

void QueueKey(KeyCode key, bool down) {
  if (key != KeyCode::none) Input::Queue(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
}
}  // namespace

bool GameControllers::Open() {
  // A repeated call skips the start, so the single quit in Close balances it, but scans the
  // devices again; Attach drops those already open.
  if (!started_) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      LogInfo("controllers", std::string("no game controller support: ") + SDL_GetError());
      return false;
    }
    started_ = true;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Attach(i);
  return true;
}

void GameControllers::Close() {
  // Controllers are closed while the subsystem that owns them still runs.
  for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
  open_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
  stick_ = 0;
}

void GameControllers::Attach(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) return;
  // The same device may be reported both at opening and by its "added" event.
  if (std::find(open_.begin(), open_.end(), controller) != open_.end()) {
    // SDL hands out the same pointer for a device already open and counts the opens, so this gives
    // back only the extra one.
    SDL_GameControllerClose(controller);
    return;
  }
  open_.push_back(controller);
  const char* name = SDL_GameControllerName(controller);
  LogInfo("controllers", std::string("controller: ") + (name ? name : "unnamed"));
}

// Between the two thresholds the old state holds: from rest, 17000 presses right, 12000 changes
// nothing and 7000 releases it. A jump from 17000 to -17000 releases right before it presses left.
void GameControllers::Stick(int value) {
  int now = stick_;
  if (value <= -pushed)
    now = -1;
  else if (value >= pushed)
    now = 1;
  else if (value > -released && value < released)
    now = 0;
  if (now == stick_) return;
  if (stick_ != 0) QueueKey(stick_ < 0 ? KeyCode::leftArrow : KeyCode::rightArrow, false);
  if (now != 0) QueueKey(now < 0 ? KeyCode::leftArrow : KeyCode::rightArrow, true);
  stick_ = now;
}

void GameControllers::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (started_) Attach(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here `which` is an instance id, whereas the added event carries a device index. A
      // controller that was not opened gives null, which is never in the list.
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
      auto it = std::find(open_.begin(), open_.end(), gone);
      if (it != open_.end()) {
        SDL_GameControllerClose(*it);
        open_.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      QueueKey(KeyOf(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Stick(event.caxis.value);
      break;
    default:
      break;
  }
}

}  // namespace dashra
