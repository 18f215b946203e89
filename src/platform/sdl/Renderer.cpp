/*
 * Composes the window's frame from the world and UI renderers, and draws side pictures through a
 * framebuffer of its own. Render brings the model view textures up to date first, because the UI
 * pass shows them, then draws the 3D scene, the canvases and the overlay. RenderPicture and
 * RenderModelViews share DrawOffscreen, which leaves its framebuffer bound, so they bind the
 * window's again and restore the viewport from the size Render last stored.
 */
#include "platform/sdl/Renderer.hpp"

#include <SDL2/SDL_timer.h>
#include <epoxy/gl.h>

#include <algorithm>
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
  for (auto& [view, thumbnail] : thumbnails_) glDeleteTextures(1, &thumbnail.texture);
  // The framebuffer and both renderbuffers are created together on the first offscreen draw, so a
  // zero here means there are none to delete.
  if (!pictureFramebuffer_) return;
  glDeleteFramebuffers(1, &pictureFramebuffer_);
  unsigned buffers[] = {pictureColor_, pictureDepth_};
  glDeleteRenderbuffers(2, buffers);
}

bool Renderer::DrawOffscreen(Scene& scene, const Camera& camera, int width, int height, const Node* subject,
                             unsigned colour) {
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  if (!pictureFramebuffer_) {
    glGenFramebuffers(1, &pictureFramebuffer_);
    glGenRenderbuffers(1, &pictureColor_);
    glGenRenderbuffers(1, &pictureDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
  // Storage is allocated again only when the size changes. The stored size starts at 0 x 0, so the
  // first draw always comes through here, which is also where the depth buffer gets attached.
  if (width != pictureWidth_ || height != pictureHeight_) {
    glBindRenderbuffer(GL_RENDERBUFFER, pictureColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, pictureDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pictureDepth_);
    pictureWidth_ = width;
    pictureHeight_ = height;
  }
  // The colour target is attached on every call: the one framebuffer serves thumbnails and plain
  // pictures in turn, and would otherwise still draw into the previous call's texture.
  if (colour)
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  else
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pictureColor_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  world_.Draw(scene, width, height, &camera, subject);
  return true;
}

Texture Renderer::RenderPicture(Scene& scene, const Camera& camera, int width, int height) {
  Texture picture;
  if (DrawOffscreen(scene, camera, width, height, nullptr, 0))
    picture = Screenshot::Capture(width, height, GL_COLOR_ATTACHMENT0);
  // Needed after a failed draw too, since that may have left the picture framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  return picture;
}

void Renderer::RenderModelViews(Scene& scene) {
  // A thumbnail's model barely moves (an idle sway, a slow turn): it is drawn once, straight into
  // the texture the UI shows, and neither read back nor drawn again while its screen is open. A
  // live view is drawn again each frame into the texture it has.
  const std::vector<ModelView*>& shown = ModelView::Shown();
  // The order of the tests matters: the search compares the pointer alone, and only a match allows
  // reading through it. A changed serial or size also drops the entry, and the loop below then
  // makes a new one.
  for (auto it = thumbnails_.begin(); it != thumbnails_.end();) {
    // Only a view still in the shown list is alive; a hidden or destroyed one's texture goes.
    if (std::find(shown.begin(), shown.end(), it->first) != shown.end() &&
        it->first->ShownSerial() == it->second.shown && it->first->pixels == it->second.pixels) {
      ++it;
      continue;
    }
    ui_.ShowTexture(it->second.image, 0);
    glDeleteTextures(1, &it->second.texture);
    it = thumbnails_.erase(it);
  }
  bool drew = false;
  for (ModelView* view : shown) {
    Node& node = view->GetNode();
    RawImage* picture = node.GetComponent<RawImage>();
    // The camera must be a direct child of the view's node, because a subject is drawn in its own
    // space from the camera's local position and rotation.
    if (&node.GetScene() != &scene || !node.ActiveInHierarchy() || !picture || !view->camera ||
        view->camera->GetNode().Parent() != &node)
      continue;
    if (auto kept = thumbnails_.find(view); kept != thumbnails_.end()) {
      if (view->live)
        drew |= DrawOffscreen(scene, *view->camera, view->pixels, view->pixels, &node, kept->second.texture);
      continue;
    }
    Thumbnail thumbnail{view->ShownSerial(), picture,
                        UiRenderer::NewTexture(view->pixels, view->pixels, nullptr, true), view->pixels};
    // Set before the draw, as a failed one can also leave the picture framebuffer bound.
    drew = true;
    if (!DrawOffscreen(scene, *view->camera, view->pixels, view->pixels, &node, thumbnail.texture)) {
      glDeleteTextures(1, &thumbnail.texture);
      continue;
    }
    // Recorded only after a successful draw, so a view that failed has no entry and is tried again
    // on the next call.
    thumbnails_[view] = thumbnail;
    ui_.ShowTexture(picture, thumbnail.texture);
    picture->color = Color::White();
  }
  if (!drew) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
}

Texture Renderer::ModelViewPicture(const ModelView& view) {
  auto it = thumbnails_.find(&view);
  if (it == thumbnails_.end() || !pictureFramebuffer_) return {};
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer_);
  // Attached anew because the framebuffer holds whatever was drawn last, perhaps another view's
  // texture.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, it->second.texture, 0);
  Texture picture = Screenshot::Capture(it->second.pixels, it->second.pixels, GL_COLOR_ATTACHMENT0, true);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return picture;
}

bool Renderer::Init(std::string& error) {
  std::string fontProblem;
  if (!fonts_.Init(fontProblem)) {
    error = fontProblem;
    return false;
  }
  // Init can succeed and still report missing fonts; those are logged and the start goes on.
  if (!fontProblem.empty()) LogError("renderer", fontProblem);
  return world_.Init(error) && ui_.Init(error);
}

void Renderer::Render(Scene& scene, int width, int height) {
  double now =
      static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
  // The first call has no predecessor and adds no time. Later ones measure from Render to Render,
  // so the swap and the game's own work count too.
  if (lastRender_ >= 0) frames_.Add(now - lastRender_);
  lastRender_ = now;
  // Stored before the model views are drawn, since RenderModelViews resets the viewport from
  // these.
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
    // A sixtieth of the height, at least 12: a height of 1080 gives 18, so a strip 36 high from y
    // 1044 with the text placed at y 1074, while 600 would give 10 and is raised to 12.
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
  // Uses the size of the last Render, which is 0 x 0 until there has been one.
  return Screenshot::Capture(width_, height_);
}

bool Renderer::WriteScreenshotPng(const std::string& path) const {
  return Screenshot::WritePng(Capture(), path);
}

}  // namespace dashra
