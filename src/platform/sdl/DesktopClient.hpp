#pragma once
// The desktop backend in one piece: window, renderer, sound device and input. The window loop:
//
//   DesktopClient client;
//   if (!client.Open(options, models, error)) { ...no display: report, or run headless... }
//   scene.onRender = [&] { client.Present(scene); };
//   while (client.PumpEvents()) scene.Frame(client.FrameSeconds());
//   client.Close();
//
// Present handles F3 (frame-rate overlay) and F11 (fullscreen), draws, lets onFrameDrawn read the
// picture, hands the playing sources to the sound device and swaps. Escape is left to the game
// (its back key).

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdl/AudioDevice.hpp"
#include "platform/sdl/Renderer.hpp"
#include "platform/sdl/Window.hpp"

namespace dashra {

struct DesktopOptions {
  WindowOptions window;
  bool sound = true;
  bool overlay = false;
};

class DesktopClient {
 public:
  DesktopClient() = default;
  ~DesktopClient();
  DesktopClient(const DesktopClient&) = delete;
  DesktopClient& operator=(const DesktopClient&) = delete;

  // False with `error` when no window or OpenGL 3.3 is available. A missing sound device is not an
  // error (the game is silent; SoundError() says why).
  bool Open(const DesktopOptions& options, const ModelLibrary& models, std::string& error);
  // Window events into the engine's input queue; false once the window was closed.
  bool PumpEvents();
  // Real seconds since the previous call (the first call gives 0), for Scene::Frame.
  float FrameSeconds();
  // The render callback: draw the scene, optionally capture, sound, swap.
  void Present(Scene& scene);
  // The next Present writes its picture here (before the swap). Result in ScreenshotWritten().
  void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  bool ScreenshotWritten() const { return screenshotWritten_; }
  // Called by Present once the scene is drawn, before the swap (the video recorder reads it).
  std::function<void()> onFrameDrawn;
  void Close();

  Window* GetWindow() { return window_.get(); }
  Renderer* GetRenderer() { return renderer_.get(); }
  AudioDevice& Sound() { return audio_; }
  const std::string& SoundError() const { return soundError_; }

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  AudioDevice audio_;
  std::string soundError_;
  std::string screenshotPath_;
  bool screenshotWritten_ = false;
  unsigned long long lastCounter_ = 0;
};

}  // namespace dashra
