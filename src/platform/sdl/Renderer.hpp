#pragma once
// The whole picture of a frame: the 3D scene, then its canvases, then the frame-rate overlay (F3).
// Needs a current OpenGL 3.3 context (a Window).

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Texture.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/FrameStats.hpp"
#include "platform/sdl/SceneRenderer.hpp"
#include "platform/sdl/TextRenderer.hpp"
#include "platform/sdl/UiRenderer.hpp"

namespace dashra {

class ModelView;
class RawImage;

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
  Texture RenderPicture(Scene& scene, const Camera& camera, int width, int height);
  // Draws each newly shown ModelView's model, once, into a texture the UI draws its RawImage
  // from, and frees the textures of views no longer shown (done by Render, before the frame).
  void RenderModelViews(Scene& scene);
  // A shown view's picture read back, rows from the top (empty when it has none): for checks.
  Texture ModelViewPicture(const ModelView& view);
  size_t ModelViewTextures() const { return thumbnails_.size(); }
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
  // Draws the scene into the picture framebuffer with `colour` (a texture, or 0 for the colour
  // renderbuffer) of width x height pixels as its colour; false when the framebuffer is unusable.
  // The framebuffer stays bound.
  bool DrawOffscreen(Scene& scene, const Camera& camera, int width, int height, const Node* subject,
                     unsigned colour);

  unsigned pictureFramebuffer_ = 0, pictureColor_ = 0, pictureDepth_ = 0;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  struct Thumbnail {
    unsigned long long shown = 0;  // the view's ShownSerial() when it was drawn
    const RawImage* image = nullptr;
    unsigned texture = 0;
    int pixels = 0;
  };
  std::unordered_map<const ModelView*, Thumbnail> thumbnails_;
};

}  // namespace dashra
