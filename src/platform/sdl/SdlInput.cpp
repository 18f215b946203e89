/*
 * Maps SDL key codes and window coordinates to the engine's keys and bottom-up drawable pixels;
 * both functions are stateless.
 */
#include "platform/sdl/SdlInput.hpp"

#include <SDL2/SDL.h>

namespace dashra {

KeyCode SdlInput::MapKey(int key) {
  switch (key) {
    case SDLK_ESCAPE:
      return KeyCode::escape;
    case SDLK_AC_BACK:
      return KeyCode::escape;  // a phone's back key, where SDL reports one
    case SDLK_c:
      return KeyCode::c;
    case SDLK_LEFT:
      return KeyCode::leftArrow;
    case SDLK_RIGHT:
      return KeyCode::rightArrow;
    case SDLK_UP:
      return KeyCode::upArrow;
    case SDLK_DOWN:
      return KeyCode::downArrow;
    case SDLK_a:
      return KeyCode::a;
    case SDLK_d:
      return KeyCode::d;
    case SDLK_w:
      return KeyCode::w;
    case SDLK_s:
      return KeyCode::s;
    case SDLK_SPACE:
      return KeyCode::space;
    case SDLK_F3:
      return KeyCode::f3;
    case SDLK_F11:
      return KeyCode::f11;
    case SDLK_RETURN:
      return KeyCode::enter;
    // Both enter keys give the same engine key, so callers can't tell them apart.
    case SDLK_KP_ENTER:
      return KeyCode::enter;
    case SDLK_BACKSPACE:
      return KeyCode::backspace;
    default:
      return KeyCode::none;
  }
}

// Scaling covers displays with more pixels than window units. A 400 x 600 window with an 800 x
// 1200 drawable maps (100, 150) to (200, 900). A window size of zero falls back to scale 1 instead
// of dividing by zero.
Vector2 SdlInput::ToScreen(float wx, float wy, int ww, int wh, int dw, int dh) {
  float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
  float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
  return {wx * sx, static_cast<float>(dh) - wy * sy};
}

}  // namespace dashra
