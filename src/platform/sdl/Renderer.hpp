#pragma once
// The whole picture of a frame: the 3D scene, then its canvases, then the frame-rate overlay (F3).
// Needs a current OpenGL 3.3 context (a Window).

#include <memory>
#include <string>

#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Texture.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/FrameStats.hpp"
#include "platform/sdl/SceneRenderer.hpp"
#include "platform/sdl/TextRenderer.hpp"
#include "platform/sdl/UiRenderer.hpp"

namespace dashra {

class Renderer {
 public:
  explicit Renderer(const ModelLibrary& models);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  bool Init(std::string& error);
  // Draws into the back buffer; the caller swaps.
  void Render(Scene& scene, int width, int height);

  void SetOverlayVisible(bool visible) { overlay_ = visible; }
  bool OverlayVisible() const { return overlay_; }
  void ToggleOverlay() { overlay_ = !overlay_; }
  // Frame time as measured between Render calls (the overlay shows it).
  FrameStats& Frames() { return frames_; }

  // What the last Render drew (before the swap).
  Texture Capture() const;
  // The 3D scene seen from `camera` into a picture of its own (no UI), rows from the top: the
  // race's small live view. Leaves the window's framebuffer untouched.
  Texture RenderPicture(Scene& scene, const Camera& camera, int width, int height,
                        const Node* subject = nullptr);
  // Draws every shown ModelView's model into its RawImage (done by Render, before the frame).
  void RenderModelViews(Scene& scene);
  bool WriteScreenshotPng(const std::string& path) const;

  SceneRenderer& World() { return world_; }
  UiRenderer& Ui() { return ui_; }
  TextRenderer& Texts() { return text_; }
  FontLibrary& Fonts() { return fonts_; }

 private:
  FontLibrary fonts_;
  TextRenderer text_{fonts_};
  SceneRenderer world_;
  UiRenderer ui_{text_};
  FrameStats frames_;
  bool overlay_ = false;
  double lastRender_ = -1;
  int width_ = 0, height_ = 0;
  unsigned pictureFramebuffer_ = 0, pictureColor_ = 0, pictureDepth_ = 0;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  unsigned long long modelViewFrame_ = 0;
};

}  // namespace dashra
