/*
 * Opens window, renderer and sound device together, then times, draws and shows each frame.
 * Present does nothing until Open has succeeded, and it belongs after the scene's frame, whose key
 * states and audio sources it reads.
 */
#include "platform/sdl/DesktopClient.hpp"

#include <SDL2/SDL.h>

#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"

namespace dashra {

DesktopClient::~DesktopClient() {
  Close();
}

bool DesktopClient::Open(const DesktopOptions& options, const ModelLibrary& models, std::string& error) {
  window_ = Window::Open(options.window, error);
  if (!window_) return false;
  renderer_ = std::make_unique<Renderer>(models);
  // A failed Init drops both objects again, so PumpEvents returns false and Present returns early.
  if (!renderer_->Init(error)) {
    renderer_.reset();
    window_.reset();
    return false;
  }
  renderer_->SetOverlayVisible(options.overlay);
  if (options.sound && !audio_.Open(soundError_)) LogInfo("sound", soundError_ + "; playing silently");
  lastCounter_ = 0;
  return true;
}

bool DesktopClient::PumpEvents() {
  return window_ && window_->PumpEvents();
}

float DesktopClient::FrameSeconds() {
  unsigned long long now = SDL_GetPerformanceCounter();
  float seconds = 0;
  // The first call after Open has no earlier reading and gives 0; later, 160000 ticks at 10000000
  // per second give 0.016.
  if (lastCounter_ != 0)
    seconds = static_cast<float>(static_cast<double>(now - lastCounter_) / SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return seconds;
}

void DesktopClient::Present(Scene& scene) {
  if (!window_ || !renderer_) return;
  // Key states of the frame that just ran.
  if (Input::GetKeyDown(KeyCode::f3)) renderer_->ToggleOverlay();
  if (Input::GetKeyDown(KeyCode::f11)) window_->ToggleFullscreen();
  renderer_->Render(scene, window_->DrawableWidth(), window_->DrawableHeight());
  if (onFrameDrawn) onFrameDrawn();
  if (!screenshotPath_.empty()) {
    screenshotWritten_ = renderer_->WriteScreenshotPng(screenshotPath_);
    if (!screenshotWritten_) LogError("renderer", "cannot write the screenshot " + screenshotPath_);
    // Cleared after a failure too, so each request is tried once, not every frame.
    screenshotPath_.clear();
  }
  audio_.Submit(scene.Audio());
  window_->Swap();
}

void DesktopClient::Close() {
  audio_.Close();
  // The renderer goes while the window it was created after still exists.
  renderer_.reset();
  window_.reset();
}

}  // namespace dashra
