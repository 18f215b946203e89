#pragma once
// The SDL2 window with its OpenGL 3.3 core context. PumpEvents turns SDL's mouse, touch, key,
// text and game controller events into the engine's InputEvent queue and keeps
// Screen::width/height at the drawable size; the scene applies them at the start of its next frame.

#include <memory>
#include <string>

#include "platform/sdl/GameControllers.hpp"
#include "platform/sdl/WindowOptions.hpp"

struct SDL_Window;

namespace dashra {

class Window {
 public:
  // nullptr with `error` filled when no display or no OpenGL 3.3 context is available.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drains pending events. False once the window was asked to close.
  bool PumpEvents();
  bool CloseRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }

  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return fullscreen_; }
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  // Window size in pixels (resizes the window when not fullscreen).
  void SetSize(int width, int height);
  // The size of the window when it is not fullscreen (window units): the one to open it at again.
  int WindowedWidth() const { return windowedWidth_; }
  int WindowedHeight() const { return windowedHeight_; }
  // Whether the window has the keyboard focus (the player is at it).
  bool HasFocus() const { return focused_; }
  void SetCursorVisible(bool visible);

  int DrawableWidth() const { return drawableWidth_; }
  int DrawableHeight() const { return drawableHeight_; }
  void Swap();
  // Makes this window's OpenGL context the current one (after another window was used).
  void MakeCurrent();
  SDL_Window* Handle() const { return window_; }

 private:
  Window() = default;
  void RefreshSize();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool closeRequested_ = false;
  bool fullscreen_ = false;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  int windowedWidth_ = 0, windowedHeight_ = 0;
  bool focused_ = true;
  bool cursorVisible_ = true;
  GameControllers controllers_;
  int touchFinger_ = -1;  // the one finger that acts as the pointer
  long long touchFingerId_ = 0;
};

}  // namespace dashra
