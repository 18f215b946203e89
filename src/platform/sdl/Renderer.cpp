#include "platform/sdl/Renderer.hpp"

#include <SDL2/SDL_timer.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "platform/engine/Camera.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/ModelView.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/sdl/Screenshot.hpp"

namespace dashra {

Renderer::Renderer(const ModelLibrary& models) : world_(models) {}

Renderer::~Renderer() {
  if (!pictureFramebuffer_) return;
  glDeleteFramebuffers(1, &pictureFramebuffer_);
  unsigned buffers[] = {pictureColor_, pictureDepth_};
  glDeleteRenderbuffers(2, buffers);
}

Texture Renderer::RenderPicture(Scene& scene, const Camera& camera, int width, int height,
                                const Node* subject) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return {};
  if (!pictureFramebuffer_) {
    glGenFramebuffers(1, &pictureFramebuffer_);
    glGenRenderbuffers(1, &pictureColor_);
    glGenRenderbuffers(1, &pictureDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
  if (width != pictureWidth_ || height != pictureHeight_) {
    glBindRenderbuffer(GL_RENDERBUFFER, pictureColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pictureColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
    pictureWidth_ = width;
    pictureHeight_ = height;
  }
  Texture picture;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    world_.Draw(scene, width, height, &camera, subject);
    picture = Screenshot::Capture(width, height, GL_COLOR_ATTACHMENT0, subject != nullptr);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  return picture;
}

void Renderer::RenderModelViews(Scene& scene) {
  // Thumbnails move slowly (an idle sway, a turntable): a new picture every third frame is smooth
  // enough and spares the uploads of the others.
  const bool refresh = ++modelViewFrame_ % 3 == 0;
  for (ModelView* view : ModelView::Shown()) {
    Node& node = view->GetNode();
    RawImage* picture = node.GetComponent<RawImage>();
    if (&node.GetScene() != &scene || !node.ActiveInHierarchy() || !picture || !view->camera ||
        view->camera->GetNode().Parent() != &node)
      continue;
    if (!refresh && picture->texture) continue;
    Texture drawn = RenderPicture(scene, *view->camera, view->pixels, view->pixels, &node);
    if (!drawn.Valid()) continue;
    picture->texture = std::make_shared<const Texture>(std::move(drawn));
    picture->color = Color::White();
  }
}

bool Renderer::Init(std::string& error) {
  std::string fontProblem;
  if (!fonts_.Init(fontProblem)) {
    error = fontProblem;
    return false;
  }
  if (!fontProblem.empty()) LogError("renderer", fontProblem);
  return world_.Init(error) && ui_.Init(error);
}

void Renderer::Render(Scene& scene, int width, int height) {
  double now =
      static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  if (lastRender_ >= 0) frames_.Add(now - lastRender_);
  lastRender_ = now;
  width_ = width;
  height_ = height;
  RenderModelViews(scene);
  world_.Draw(scene, width, height);
  ui_.Begin(width, height);
  ui_.DrawScene(scene);
  if (overlay_) {
    const SceneRenderer::Stats& w = world_.LastStats();
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms (p99 %.1f)  draws %d+%d  meshes %d  particles %d",
                  frames_.FramesPerSecond(), frames_.AverageSeconds() * 1000,
                  frames_.PercentileSeconds(99) * 1000, w.drawCalls, ui_.LastStats().drawCalls, w.instances,
                  w.particles);
    int px = std::max(12, height / 60);
    ui_.DrawRect(
        {0, static_cast<float>(height - px * 2), static_cast<float>(width), static_cast<float>(px * 2)},
        {0, 0, 0, 0.55f});
    ui_.DrawText(line, static_cast<float>(px / 2), static_cast<float>(height - px / 3), px,
                 {0.6f, 1, 0.6f, 1});
  }
  ui_.End();
}

Texture Renderer::Capture() const {
  return Screenshot::Capture(width_, height_);
}

bool Renderer::WriteScreenshotPng(const std::string& path) const {
  return Screenshot::WritePng(Capture(), path);
}

}  // namespace dashra
