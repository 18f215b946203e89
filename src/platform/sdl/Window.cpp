/*
 * Opens the game's window with its OpenGL context and feeds player input to the engine. Open sets
 * up SDL video, the window and the context in that order, and each failure path fills the error
 * text and gives back what was acquired. Afterwards PumpEvents drains SDL's queue, converts
 * pointer positions from window units to drawable pixels and queues InputEvents, while Swap
 * presents the drawn frame. RefreshSize links the two sides: it stores the drawable size that both
 * Screen and the pointer conversion rely on, so it runs after each change of size.
 */
#include "platform/sdl/Window.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/Input.hpp"
#include "platform/sdl/SdlInput.hpp"

namespace dashra {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // Touch input is read from finger events; SDL's mouse copies of them would double every press.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The opposite direction: without this, a mouse click could also arrive as a finger event and be
  // queued twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On X11, SDL by default asks the window manager to bypass its compositor for the window; 0
  // withholds that request.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads the GL attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    // The destructor leaves the video subsystem alone when there is no window, so this path has to
    // balance the SDL_InitSubSystem above itself.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Epoxy encodes the version as major times 10 plus minor, so 3.3 reads as 33. It asks the
  // current context, hence the SDL_GL_MakeCurrent first.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is required, found " + std::to_string(epoxy_gl_version());
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  SDL_StartTextInput();
  // Set before going fullscreen, so that a window which starts fullscreen still knows the size to
  // return to: with the default options, 540 by 960.
  w->windowedWidth_ = options.width;
  w->windowedHeight_ = options.height;
  if (options.fullscreen) w->SetFullscreen(true);
  w->RefreshSize();
  w->controllers_.Open();
  return w;
}

Window::~Window() {
  controllers_.Close();
  // Cursor visibility is SDL's state, not the window's, so a hidden cursor would stay hidden after
  // the window is gone.
  if (!cursorVisible_) SDL_ShowCursor(SDL_ENABLE);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // A non-null window_ also means that Open's SDL_InitSubSystem is still outstanding; when window
  // creation failed, Open has already undone it.
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSize() {
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // Falls back to the size in window units when SDL reports no usable drawable size.
  if (drawableWidth_ <= 0 || drawableHeight_ <= 0)
    SDL_GetWindowSize(window_, &drawableWidth_, &drawableHeight_);
  Screen::width = drawableWidth_;
  Screen::height = drawableHeight_;
}

void Window::SetFullscreen(bool fullscreen) {
  // SDL returns 0 on success. On failure fullscreen_ keeps its old value, so ToggleFullscreen
  // tries the same switch again next time.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = fullscreen;
  RefreshSize();
}

void Window::SetSize(int width, int height) {
  if (!fullscreen_) SDL_SetWindowSize(window_, width, height);
  RefreshSize();
}

void Window::SetCursorVisible(bool visible) {
  if (visible == cursorVisible_) return;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  cursorVisible_ = visible;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
}

// Handles events until SDL's queue is empty. The window size is read once up front and again on a
// resize, so later pointer events in the same call are scaled with the new size.
bool Window::PumpEvents() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Takes a position in window units. On a high-DPI display the drawable has more pixels than the
  // window has units, so ToScreen gets both sizes.
  auto pointer = [&](InputEvent::Kind kind, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.position = SdlInput::ToScreen(x, y, ww, wh, drawableWidth_, drawableHeight_);
    Input::Queue(e);
  };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
          RefreshSize();
          SDL_GetWindowSize(window_, &ww, &wh);
          // SetFullscreen sets the flag before the resulting size events are read here, so the
          // desktop's size does not overwrite the remembered windowed one.
          if (!fullscreen_) {
            windowedWidth_ = ww;
            windowedHeight_ = wh;
          }
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          focused_ = false;
        } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          focused_ = true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
          pointer(InputEvent::Kind::pointerDown, static_cast<float>(ev.button.x),
                  static_cast<float>(ev.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
          pointer(InputEvent::Kind::pointerUp, static_cast<float>(ev.button.x),
                  static_cast<float>(ev.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which != SDL_TOUCH_MOUSEID)
          pointer(InputEvent::Kind::pointerMove, static_cast<float>(ev.motion.x),
                  static_cast<float>(ev.motion.y));
        break;
      case SDL_FINGERDOWN:
        // One finger is the pointer; others are ignored until it lifts.
        if (touchFinger_ < 0) {
          // Works as a flag: -1 means no finger is the pointer, 1 means touchFingerId_ is. With
          // finger 5 down, a press of finger 7 is dropped; once 5 lifts, 7 still needs a new press
          // to become the pointer.
          touchFinger_ = 1;
          touchFingerId_ = ev.tfinger.fingerId;
          // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 540 wide
          // becomes 270, the same units as the mouse.
          pointer(InputEvent::Kind::pointerDown, ev.tfinger.x * ww, ev.tfinger.y * wh);
        }
        break;
      case SDL_FINGERMOTION:
        if (touchFinger_ >= 0 && ev.tfinger.fingerId == touchFingerId_)
          pointer(InputEvent::Kind::pointerMove, ev.tfinger.x * ww, ev.tfinger.y * wh);
        break;
      case SDL_FINGERUP:
        if (touchFinger_ >= 0 && ev.tfinger.fingerId == touchFingerId_) {
          touchFinger_ = -1;
          pointer(InputEvent::Kind::pointerUp, ev.tfinger.x * ww, ev.tfinger.y * wh);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key queues one keyDown, not a stream of them. Repeated characters still reach
        // text fields through SDL_TEXTINPUT.
        if (ev.key.repeat) break;
        KeyCode k = SdlInput::MapKey(ev.key.keysym.sym);
        if (k == KeyCode::none) break;
        InputEvent e;
        e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::keyDown : InputEvent::Kind::keyUp;
        e.key = k;
        Input::Queue(e);
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent e;
        e.kind = InputEvent::Kind::text;
        e.text = ev.text.text;
        Input::Queue(e);
        break;
      }
      default:
        controllers_.Handle(ev);
        break;
    }
  }
  return !closeRequested_;
}

}  // namespace dashra
