#pragma once
// Translation of SDL events into engine input events. Pointer positions become screen pixels of the
// drawable with the origin at the bottom-left corner, y up.

#include "platform/engine/Input.hpp"

namespace dashra {

namespace SdlInput {
// SDL key code (SDL_Keycode) to the engine's keys; KeyCode::none for keys the game does not use.
KeyCode MapKey(int sdlKeycode);
// A window-space point (SDL: origin top-left, y down, window units) to drawable pixels, y up.
Vector2 ToScreen(float windowX, float windowY, int windowWidth, int windowHeight, int drawableWidth,
                 int drawableHeight);
}  // namespace SdlInput

}  // namespace dashra
