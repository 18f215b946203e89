/*
 * Shows a message and an OK button in a fixed-size window and blocks until it is dismissed or
 * stopped returns true. ShowErrorWindow sets up video, font, window and software renderer in turn;
 * each step is tried only if the previous one worked, and a failure ends in a false result. Draw
 * repaints the whole picture, and Closes decides which events end the wait.
 */
#include "platform/sdl/ErrorWindow.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

#include "platform/sdl/FontLibrary.hpp"

namespace dashra {
namespace {

constexpr int kWidth = 480, kHeight = 220, kMargin = 24;
// Placed from the bottom right corner: x = 480 - 24 - 96 = 360, y = 220 - 24 - 40 = 156.
constexpr SDL_Rect kOk{kWidth - kMargin - 96, kHeight - kMargin - 40, 96, 40};

template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};
using WindowPtr = std::unique_ptr<SDL_Window, Deleter<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter<SDL_Renderer, SDL_DestroyRenderer>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter<SDL_Surface, SDL_FreeSurface>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter<SDL_Texture, SDL_DestroyTexture>>;

// Draws `surface` at (x, y) and frees it.
void Blit(SDL_Renderer* renderer, SDL_Surface* raw, int x, int y) {
  SurfacePtr surface(raw);
  // Null when the text could not be rendered; nothing is drawn then.
  if (!surface) return;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
  SDL_Rect to{x, y, surface->w, surface->h};
  if (texture) SDL_RenderCopy(renderer, texture.get(), nullptr, &to);
}

void Draw(SDL_Renderer* renderer, TTF_Font* font, const std::string& message) {
  SDL_SetRenderDrawColor(renderer, 32, 36, 48, 255);
  SDL_RenderClear(renderer);
  const SDL_Color ink{240, 240, 240, 255};
  // Wraps at 480 - 2 * 24 = 432 pixels, leaving equal margins left and right.
  Blit(renderer, TTF_RenderUTF8_Blended_Wrapped(font, message.c_str(), ink, kWidth - 2 * kMargin), kMargin, kMargin);
  SDL_SetRenderDrawColor(renderer, 255, 176, 32, 255);
  SDL_RenderFillRect(renderer, &kOk);
  int w = 0, h = 0;
  // The measured size centres the label: a 26 pixel wide text starts at 360 + (96 - 26) / 2 = 395.
  TTF_SizeUTF8(font, "OK", &w, &h);
  Blit(renderer, TTF_RenderUTF8_Blended(font, "OK", SDL_Color{32, 36, 48, 255}), kOk.x + (kOk.w - w) / 2,
       kOk.y + (kOk.h - h) / 2);
  SDL_RenderPresent(renderer);
}

bool Closes(const SDL_Event& e) {
  if (e.type == SDL_QUIT) return true;
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
  if (e.type == SDL_KEYDOWN)
    return e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_ESCAPE;
  // Acts on release, so a press that slides off the button does not close the window.
  if (e.type == SDL_MOUSEBUTTONUP) {
    SDL_Point p{e.button.x, e.button.y};
    return SDL_PointInRect(&p, &kOk);
  }
  return false;
}

}  // namespace

bool ShowErrorWindow(const std::string& title, const std::string& message, const std::function<bool()>& stopped) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool shown = false;
  {
    // The inner scope destroys renderer, window and fonts, in that order, before the video
    // subsystem is released.
    FontLibrary fonts;
    std::string error;
    TTF_Font* font = fonts.Init(error) ? fonts.Open(fonts.Face(0, FontSlot::b), 18) : nullptr;
    WindowPtr window(font ? SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                             kHeight, SDL_WINDOW_SHOWN)
                          : nullptr);
    RendererPtr renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE) : nullptr);
    if (renderer) {
      shown = true;
      Draw(renderer.get(), font, message);
      // Woken every 100 ms to look for a stop signal; redrawn after every event (an expose, say).
      for (SDL_Event e; !stopped();) {
        // A timeout only goes back to ask stopped again.
        if (!SDL_WaitEventTimeout(&e, 100)) continue;
        if (Closes(e)) break;
        Draw(renderer.get(), font, message);
      }
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

}  // namespace dashra
