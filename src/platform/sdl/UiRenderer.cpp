/*
 * Draws the UI node tree with OpenGL as textured triangles, in pixel coordinates whose origin is
 * the lower left corner. Init must succeed once before a frame, which then runs Begin, the drawing
 * calls and End. DrawScene descends from each canvas with scale, shift, turn and clip passed by
 * value, and what the components show ends up as vertices in one shared list. A change of texture
 * or clip flushes that list first, so with no depth test the order of the calls alone decides what
 * lies on top. Sprites share one atlas texture, while texts and raw pictures get their own, which
 * End deletes after a spell without use.
 */
#include "platform/sdl/UiRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Canvas.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/InputField.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/UiSystem.hpp"
#include "platform/sdl/SpriteFactory.hpp"

namespace dashra {

namespace {

// Maps pixels straight to clip space: on a screen 1920 wide, x = 960 gives 960 / 1920 * 2 - 1 = 0,
// the middle. y is not flipped, so it grows upwards, as glScissor also expects.
const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Frames an unused text or picture stays on the GPU (and its text picture in the text cache).
// Half a second: a running score leaves a superseded picture nearly every frame, and at full HD
// two seconds of them were over a hundred megabytes; a label hidden longer is drawn again.
constexpr long long kKeepTextures = 30;

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Makes no GL calls; those start in Init, which needs a current context.
UiRenderer::UiRenderer(TextRenderer& text) : text_(text) {}

// The GL context must still be current here. Textures registered through ShowTexture are not
// deleted, because the renderer only borrows their ids.
UiRenderer::~UiRenderer() {
  for (auto& [k, t] : textTextures_) glDeleteTextures(1, &t.texture);
  for (auto& [k, t] : rawTextures_) glDeleteTextures(1, &t.texture);
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

unsigned UiRenderer::Upload(const Texture& t, bool linear) {
  return NewTexture(t.width, t.height, t.rgba.data(), linear);
}

// Leaves the new texture bound, so a caller in the middle of a frame must bind currentTexture_
// again. No mipmaps are made, hence the plain filters: GL's default minifying filter would leave
// the texture incomplete. Clamping keeps linear filtering from mixing in the opposite edge.
unsigned UiRenderer::NewTexture(int width, int height, const void* rgba, bool linear) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

bool UiRenderer::Init(std::string& error) {
  if (!program_.Build(kVs, kFs, error)) return false;
  // The atlas is uploaded only once, so all sprites have to be added before the Upload below.
  SpriteFactory::AddAll(atlas_);
  white_ = atlas_.Find("white");
  atlasTexture_ = Upload(atlas_.Picture(), true);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The byte offsets 0, 8 and 16 must match Vertex: two floats of position, two of texture
  // coordinates, four of colour. A change to its fields has to be repeated here and in the
  // shader's locations.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
  glBindVertexArray(0);
  return true;
}

void UiRenderer::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  stats_ = {};
  ++frame_;
  // The remembered texture and clip must agree with the GL state set below, since UseTexture and
  // SetClip skip the GL calls when nothing seems to change.
  currentTexture_ = atlasTexture_;
  currentClip_ = {};
  vertices_.clear();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage stays right: alpha 0.5 over an opaque
  // pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, currentTexture_);
  glBindVertexArray(vao_);
}

// Flushes before anything else, because the waiting vertices still need their texture, clip and
// blending.
void UiRenderer::End() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  // Forget GPU copies nobody drew for a while.
  for (auto it = textTextures_.begin(); it != textTextures_.end();) {
    // A text last drawn in frame 100 survives frame 130 (difference 30) and is deleted at the end
    // of frame 131.
    if (frame_ - it->second.lastUsed > kKeepTextures) {
      glDeleteTextures(1, &it->second.texture);
      it = textTextures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = rawTextures_.begin(); it != rawTextures_.end();) {
    // A raw picture also goes as soon as its source object is gone, since nothing can draw it
    // again.
    if (frame_ - it->second.lastUsed > kKeepTextures || it->second.source.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = rawTextures_.erase(it);
    } else {
      ++it;
    }
  }
  text_.EndFrame(static_cast<int>(kKeepTextures));
}

// Draws the waiting vertices with whatever texture and scissor are bound, so state changes must
// call this before they touch GL.
void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  // Grows at least twofold to avoid a new size each time: from 1000 bytes, a need of 1200 gives
  // 2000 and a need of 5000 gives 5000.
  if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
  // Passing null asks for fresh storage, so the driver need not wait for an earlier draw that
  // still reads the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats_.drawCalls;
  vertices_.clear();
}

// Consecutive quads with the same texture share a draw call; sprite, text, sprite costs three,
// because reordering them would change what covers what.
void UiRenderer::UseTexture(unsigned texture) {
  if (texture == currentTexture_) return;
  Flush();
  currentTexture_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

void UiRenderer::SetClip(const Clip& clip) {
  // The rectangles matter only while clipping is on; two switched-off clips count as equal
  // whatever they hold.
  if (clip.on == currentClip_.on && (!clip.on || clip.rect == currentClip_.rect)) return;
  Flush();
  currentClip_ = clip;
  if (!clip.on) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Rounds outwards so that partly covered edge pixels stay visible: x = 10.4 with width 20.2 ends
  // at 30.6 and becomes 10 to 31, a scissor 21 wide.
  int x0 = static_cast<int>(std::floor(clip.rect.x)), y0 = static_cast<int>(std::floor(clip.rect.y));
  int x1 = static_cast<int>(std::ceil(clip.rect.x + clip.rect.width));
  int y1 = static_cast<int>(std::ceil(clip.rect.y + clip.rect.height));
  glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Empty rectangles and invisible colours are dropped here, so callers may pass a fill of zero
// width or a collapsed border cell. The caller must have chosen the texture already.
void UiRenderer::Quad(Rect r, float u0, float v0, float u1, float v1, Color c) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  // v0 is the top of the picture (textures are stored from the top row).
  Vertex a{r.x, r.y, u0, v1, c.r, c.g, c.b, c.a};
  Vertex b{r.x + r.width, r.y, u1, v1, c.r, c.g, c.b, c.a};
  Vertex d{r.x + r.width, r.y + r.height, u1, v0, c.r, c.g, c.b, c.a};
  Vertex e{r.x, r.y + r.height, u0, v0, c.r, c.g, c.b, c.a};
  // Rotates the corners about the pivot in screen pixels. As y points up, a positive angle turns
  // counter-clockwise.
  if (turn_ != 0) {
    const float cs = std::cos(turn_), sn = std::sin(turn_);
    for (Vertex* v : {&a, &b, &d, &e}) {
      float x = v->x - turnPivot_.x, y = v->y - turnPivot_.y;
      v->x = turnPivot_.x + x * cs - y * sn;
      v->y = turnPivot_.y + x * sn + y * cs;
    }
  }
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
  ++stats_.quads;
}

void UiRenderer::Sprite(const SpriteInfo& s, Rect r, Color c) {
  // The picture's width divides both u and v, here and in the other sprite methods, so the atlas
  // has to be square.
  float size = static_cast<float>(atlas_.Picture().width);
  Quad(r, s.x / size, s.y / size, (s.x + s.width) / size, (s.y + s.height) / size, c);
}

void UiRenderer::DrawRect(Rect screen, Color color) {
  if (!white_) return;
  UseTexture(atlasTexture_);
  float size = static_cast<float>(atlas_.Picture().width);
  // Uses the centre of the white sprite for all four corners, so linear filtering cannot blend in
  // neighbouring sprites.
  float cu = (white_->x + white_->width * 0.5f) / size, cv = (white_->y + white_->height * 0.5f) / size;
  Quad(screen, cu, cv, cu, cv, color);
}

void UiRenderer::Sliced(const SpriteInfo& s, Rect r, Color c, float scale) {
  // Borders keep their size in canvas pixels (sprites are painted at twice the reference size);
  // on a small rectangle they shrink together so the corners never overlap.
  float size = static_cast<float>(atlas_.Picture().width);
  float k = scale / SpriteAtlas::kPixelsPerReferencePixel;
  // The border order is left, bottom, right, top.
  float l = s.border[0] * k, b = s.border[1] * k, rr = s.border[2] * k, t = s.border[3] * k;
  // Each axis shrinks on its own: borders of 20 + 20 in a width of 20 give fx = 0.5, so both
  // become 10, meet in the middle and leave an empty centre column that Quad drops. The texture
  // coordinates stay, so the corners are squeezed, not cut.
  float fx = std::min(1.0f, r.width / std::max(l + rr, 1e-3f)),
        fy = std::min(1.0f, r.height / std::max(b + t, 1e-3f));
  l *= fx;
  rr *= fx;
  b *= fy;
  t *= fy;
  float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
  float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};  // bottom to top
  float us[4] = {static_cast<float>(s.x), s.x + s.border[0], s.x + s.width - s.border[2],
                 static_cast<float>(s.x + s.width)};
  // Picture rows run from the top: the bottom border is at the end.
  float vs[4] = {static_cast<float>(s.y + s.height), s.y + s.height - s.border[1], s.y + s.border[3],
                 static_cast<float>(s.y)};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      Quad(cell, us[i] / size, vs[j + 1] / size, us[i + 1] / size, vs[j] / size, c);
    }
}

// Fills a sector as a fan of triangles from the centre to the rectangle's edge. It appends
// vertices directly, so the atlas texture must already be in use.
void UiRenderer::Radial(const SpriteInfo& s, Rect r, Color c, float amount, int origin, bool clockwise) {
  if (amount <= 0 || c.a <= 0) return;
  float size = static_cast<float>(atlas_.Picture().width);
  float u0 = s.x / size, v0 = s.y / size, u1 = (s.x + s.width) / size, v1 = (s.y + s.height) / size;
  float cx = r.x + r.width / 2, cy = r.y + r.height / 2, hw = r.width / 2, hh = r.height / 2;
  // Angle 0 points at the origin side (0 top, 1 right, 2 bottom, 3 left) and grows clockwise
  // on screen (or counter-clockwise).
  float start = static_cast<float>(origin) * 90.0f;
  float sweep = std::clamp(amount, 0.0f, 1.0f) * 360.0f;
  auto boundary = [&](float degrees) {
    float a = (start + (clockwise ? degrees : -degrees)) * kDegToRad;
    float dx = std::sin(a), dy = std::cos(a);
    // Stretches the direction until it meets the nearer side. With hw = 100, hh = 50 and 45
    // degrees, the limits are about 141 and 71; the smaller puts the point at (50, 50) from the
    // centre, on the top edge. The huge value stands in when the direction runs parallel to a
    // side.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    return Vector2{cx + dx * t, cy + dy * t};
  };
  // Steps of at most 6 degrees plus the four corners, so the edges stay straight.
  std::vector<float>& angles = radialAngles_;
  angles.clear();
  for (float a = 0; a < sweep; a += 6.0f) angles.push_back(a);
  // The loop stops short of the sweep, so its exact end is added here. A quarter of a square gives
  // 0, 6 .. 84, then 90, and the corner at 45 below: 17 angles, 16 triangles.
  angles.push_back(sweep);
  // Angles are measured from straight up, which is why the half width comes first: 100 by 50 gives
  // about 63.4 degrees.
  float cornerBase = std::atan2(hw, hh) * kRadToDeg;
  for (float corner : {cornerBase, 180 - cornerBase, 180 + cornerBase, 360 - cornerBase}) {
    float rel = clockwise ? corner - start : start - corner;
    // Adding 720 makes the value positive before fmod, which would otherwise keep a negative sign.
    rel = std::fmod(rel + 720.0f, 360.0f);
    if (rel > 0 && rel < sweep) angles.push_back(rel);
  }
  // The corners were appended after the steps; the fan joins neighbours in the list, so they have
  // to be in order.
  std::sort(angles.begin(), angles.end());
  auto uv = [&](Vector2 p) {
    return Vector2{u0 + (p.x - r.x) / r.width * (u1 - u0), v1 - (p.y - r.y) / r.height * (v1 - v0)};
  };
  Vector2 centre{cx, cy}, cuv = uv(centre);
  for (size_t i = 1; i < angles.size(); ++i) {
    Vector2 a = boundary(angles[i - 1]), b = boundary(angles[i]);
    Vector2 ua = uv(a), ub = uv(b);
    vertices_.push_back({centre.x, centre.y, cuv.x, cuv.y, c.r, c.g, c.b, c.a});
    vertices_.push_back({a.x, a.y, ua.x, ua.y, c.r, c.g, c.b, c.a});
    vertices_.push_back({b.x, b.y, ub.x, ub.y, c.r, c.g, c.b, c.a});
  }
  ++stats_.quads;
}

void UiRenderer::DrawImage(const Image& image, Rect r, float fillOverride, float scale) {
  Color c = image.DrawColor();
  if (c.a <= 0.001f) return;
  // An empty sprite name means the plain white sprite. An unknown name falls back to it too and is
  // logged only the first time, not every frame.
  const SpriteInfo* s = white_;
  if (!image.sprite.empty()) {
    if (const SpriteInfo* found = atlas_.Find(image.sprite)) {
      s = found;
    } else if (!missingSprites_[image.sprite]) {
      missingSprites_[image.sprite] = true;
      LogError("ui", "no sprite named '" + image.sprite + "'");
    }
  }
  if (!s) return;
  UseTexture(atlasTexture_);
  // Shrinks the rectangle around its centre to the sprite's proportions: a 100 by 50 sprite in 300
  // by 100 becomes 200 wide and moves right by 50.
  if (image.preserveAspect && s->height > 0 && r.height > 0) {
    float aspect = static_cast<float>(s->width) / s->height;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r = {r.x + (r.width - w) / 2, r.y, w, r.height};
    } else {
      float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) / 2, r.width, h};
    }
  }
  float size = static_cast<float>(atlas_.Picture().width);
  float u0 = s->x / size, v0 = s->y / size, u1 = (s->x + s->width) / size, v1 = (s->y + s->height) / size;
  FillMethod method = image.fillMethod;
  float amount = image.fillAmount;
  int origin = image.fillOrigin;
  // A value of zero or more comes from a slider and replaces the image's own fill with one from
  // the left; a negative value leaves the image's settings alone.
  if (fillOverride >= 0) {
    method = FillMethod::horizontal;
    amount = fillOverride;
    origin = 0;
  }
  amount = std::clamp(amount, 0.0f, 1.0f);
  switch (method) {
    case FillMethod::none:
      if (s->Sliced())
        Sliced(*s, r, c, scale);
      else
        Quad(r, u0, v0, u1, v1, c);
      break;
    // A partial fill crops the sprite instead of squeezing it, so the texture coordinates shrink
    // with the rectangle: 0.25 of a width of 200 draws 50 pixels showing the left quarter. Origin
    // 1 keeps the right end.
    case FillMethod::horizontal: {
      float w = r.width * amount;
      if (origin == 1)
        Quad({r.x + r.width - w, r.y, w, r.height}, u1 - (u1 - u0) * amount, v0, u1, v1, c);
      else
        Quad({r.x, r.y, w, r.height}, u0, v0, u0 + (u1 - u0) * amount, v1, c);
      break;
    }
    // Origin 1 fills from the top, other values from the bottom; v0 is the top row, so the bottom
    // fill moves v0 towards v1.
    case FillMethod::vertical: {
      float h = r.height * amount;
      if (origin == 1)
        Quad({r.x, r.y + r.height - h, r.width, h}, u0, v0, u1, v0 + (v1 - v0) * amount, c);
      else
        Quad({r.x, r.y, r.width, h}, u0, v1 - (v1 - v0) * amount, u1, v1, c);
      break;
    }
    case FillMethod::radial360:
      // A full circle covers the whole rectangle, so one quad does instead of a fan.
      if (amount >= 1)
        Quad(r, u0, v0, u1, v1, c);
      else
        Radial(*s, r, c, amount, origin, image.fillClockwise);
      break;
  }
}

// Makes a raw image show an existing GL texture in place of its own picture. The id stays the
// caller's property, and the entry lasts until a call with 0 removes it.
void UiRenderer::ShowTexture(const RawImage* image, unsigned texture) {
  if (texture)
    shownTextures_[image] = texture;
  else
    shownTextures_.erase(image);
}

void UiRenderer::DrawRaw(const RawImage& raw, Rect r) {
  Color c = raw.DrawColor();
  if (c.a <= 0.001f) return;
  if (auto shown = shownTextures_.find(&raw); shown != shownTextures_.end()) {
    UseTexture(shown->second);
    // The v coordinates are swapped compared with uploaded pictures: these textures have their
    // bottom row first, as GL stores what it renders.
    Quad(r, 0, 1, 1, 0, c);
    return;
  }
  if (!raw.texture || !raw.texture->Valid()) {
    DrawRect(r, c);  // no picture yet: a plain rectangle, as an empty raw image shows
    return;
  }
  RawTexture& entry = rawTextures_[raw.texture.get()];
  // The key is an address, which a new picture may reuse after the old one is freed. Comparing the
  // weak reference with the current owner notices that and uploads again.
  if (!entry.texture || entry.source.lock() != raw.texture) {
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    Flush();
    entry.texture = Upload(*raw.texture, true);
    entry.source = raw.texture;
    // Upload left the new texture bound. Without this, UseTexture could return early for
    // currentTexture_ while another texture is in fact bound.
    glBindTexture(GL_TEXTURE_2D, currentTexture_);
  }
  entry.lastUsed = frame_;
  UseTexture(entry.texture);
  Quad(r, 0, 0, 1, 1, c);
}

void UiRenderer::DrawTextWidget(const Text& t, const RectTransform& rt, Rect r, Vector2 placementScale,
                                float scale) {
  if (t.text.empty()) return;
  Color c = t.DrawColor();
  if (c.a <= 0.001f) return;
  TextStyle style = TextStyle::Layout(t, rt.Size().x, scale);
  if (style.pixelSize < 4) return;
  style.color = {c.r, c.g, c.b, 1};
  style.useGradient = t.useGradient;
  Color g = t.gradientEndColor;
  // Gives the end colour the same tint that DrawColor gave the base colour: if red went from 0.8
  // to 0.4, an end red of 1.0 becomes 0.5. The lower limit avoids dividing by zero for black
  // channels.
  style.gradientEnd = {g.r * c.r / std::max(t.color.r, 1e-3f), g.g * c.g / std::max(t.color.g, 1e-3f),
                       g.b * c.b / std::max(t.color.b, 1e-3f), 1};
  // A fixed value for an unused end colour keeps it from splitting the text cache, which is keyed
  // by style.
  if (!t.useGradient) style.gradientEnd = Color::White();
  std::shared_ptr<const RenderedText> rendered = text_.Render(t.text, style);
  ++stats_.texts;
  const Texture& img = rendered->image;
  if (!img.Valid()) return;
  // Labels with equal text and style get the same cached picture, and so share one GPU texture.
  TextTexture& entry = textTextures_[rendered.get()];
  if (!entry.texture) {
    Flush();
    entry.texture = Upload(img, true);
    entry.text = rendered;
    glBindTexture(GL_TEXTURE_2D, currentTexture_);
  }
  entry.lastUsed = frame_;
  float w = static_cast<float>(img.width) * std::fabs(placementScale.x);
  float h = static_cast<float>(img.height) * std::fabs(placementScale.y);
  int a = static_cast<int>(rendered->alignment);
  // Relies on the enum running through three columns per row: value 5 gives column 2, row 1, the
  // right side at middle height. The rendered alignment is used because right-to-left languages
  // may have changed the label's own.
  int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
  float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
  float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
  // Whole pixels keep the linearly filtered glyphs sharp.
  x = std::round(x);
  y = std::round(y);
  UseTexture(entry.texture);
  // The colours are already in the picture, so the quad is white and adds only the alpha.
  Quad({x, y, w, h}, 0, 0, 1, 1, {1, 1, 1, c.a});
  if (caretField_ && t.GetNode().Parent() == caretField_) {
    // The caret follows the end of the last line.
    int lastWidth = rendered->lineWidths.empty() ? 0 : rendered->lineWidths.back();
    float lineH = static_cast<float>(rendered->lineHeight) * std::fabs(placementScale.y);
    // Finds where the last line starts inside the picture. Centred, with x = 50, w = 200 and a
    // last line of 120 at scale 1, it starts at 90 and the caret stands at 90 + 120 + 2 = 212.
    float lineLeft = column == 0   ? x
                     : column == 1 ? x + (w - lastWidth * placementScale.x) / 2
                                   : x + w - lastWidth * placementScale.x;
    caretRect_ = {lineLeft + lastWidth * placementScale.x + 2, y + 2, std::max(2.0f, scale * 2), lineH};
    caretPlaced_ = true;
  }
}

// Draws a node, then its children over it. The walk is a copy, so changes made here reach the
// subtree but not the siblings.
void UiRenderer::DrawNode(const Node& node, Walk walk) {
  if (!node.ActiveInHierarchy()) return;
  // An invisible group hides its whole subtree, so nothing below it is visited.
  if (const CanvasGroup* g = node.GetComponent<CanvasGroup>(); g && g->Enabled() && g->alpha <= 0.001f)
    return;
  const RectTransform* rt = node.GetComponent<RectTransform>();
  Rect screen;
  UiPlacement placement;
  if (rt) {
    placement = rt->Placement();
    Rect cr = placement.Apply(rt->LocalRect());
    // A slider positions its handle along its width.
    if (walk.sliderFraction >= 0 && node.name == "Handle") {
      float want = walk.sliderRect.x + walk.sliderRect.width * walk.sliderFraction;
      float now = (cr.x + walk.shift.x + cr.width / 2) * walk.scale;
      // The shift is in canvas units, hence the division: with a wanted centre of 150, a present
      // one of 110 and scale 2, it grows by 20. Children of the handle inherit it.
      walk.shift.x += (want - now) / walk.scale;
    }
    screen = {(cr.x + walk.shift.x) * walk.scale, (cr.y + walk.shift.y) * walk.scale, cr.width * walk.scale,
              cr.height * walk.scale};
    // A node turned about z (the guide's arrow) turns with its subtree around its own pivot.
    float own = node.LocalEulerAngles().z;
    if (own != 0) {
      walk.turn += own * kDegToRad;
      walk.turnPivot = {(placement.offset.x + walk.shift.x) * walk.scale,
                        (placement.offset.y + walk.shift.y) * walk.scale};
    }
  }
  turn_ = walk.turn;
  turnPivot_ = walk.turnPivot;
  SetClip(walk.clip);
  bool startsCaret = false;
  // An image that clips its children limits only them; the node itself is still drawn under the
  // clip it inherited. Nested clips narrow each other through Intersect.
  Clip childClip = walk.clip;
  for (const auto& comp : node.Components()) {
    if (!comp->Enabled() || comp->IsDestroyed()) continue;
    if (auto* field = dynamic_cast<const InputField*>(comp.get()); field && field->IsFocused()) {
      caretField_ = &node;
      caretPlaced_ = false;
      startsCaret = true;
    }
    if (auto* slider = dynamic_cast<const Slider*>(comp.get())) {
      walk.sliderFraction = std::clamp(slider->Fraction(), 0.0f, 1.0f);
      walk.sliderRect = screen;
    }
    // A node without a rectangle draws nothing itself, but its children are still visited.
    if (!rt) continue;
    if (auto* image = dynamic_cast<const Image*>(comp.get())) {
      float fill = (walk.sliderFraction >= 0 && node.name == "Fill") ? walk.sliderFraction : -1.0f;
      DrawImage(*image, screen, fill, walk.scale * std::fabs(placement.scale.y));
      if (image->clipChildren) {
        childClip.rect = childClip.on ? Intersect(childClip.rect, screen) : screen;
        childClip.on = true;
      }
    } else if (auto* raw = dynamic_cast<const RawImage*>(comp.get())) {
      DrawRaw(*raw, screen);
    } else if (auto* text = dynamic_cast<const Text*>(comp.get())) {
      DrawTextWidget(*text, *rt, screen, placement.scale, walk.scale);
    }
  }
  Walk child = walk;
  child.clip = childClip;
  for (const auto& c : node.Children()) DrawNode(*c, child);
  if (startsCaret) {
    // The children may have left their own clip active, so the field's clip is restored for the
    // caret.
    SetClip(walk.clip);
    // No text was drawn for this field, for instance because it is empty, so the caret stands at
    // the left edge over the middle 60 percent of the height.
    if (!caretPlaced_)
      caretRect_ = {screen.x + 4, screen.y + screen.height * 0.2f, std::max(2.0f, walk.scale * 2),
                    screen.height * 0.6f};
    // Blinks twice a second.
    if (std::fmod(Time::realtimeSinceStartup, 1.0) < 0.5) DrawRect(caretRect_, {1, 1, 1, 0.9f});
    caretField_ = nullptr;
  }
}

void UiRenderer::DrawScene(Scene& scene) {
  for (Canvas* canvas : scene.Ui().Canvases()) {
    if (!canvas->GetNode().ActiveInHierarchy()) continue;
    Walk walk;
    walk.scale = canvas->ScaleFactor();
    DrawNode(canvas->GetNode(), walk);
  }
  // Resets turn and clip so that anything drawn after the scene is neither rotated nor cut off.
  turn_ = 0;
  SetClip({});
}

// Places one picture by its upper left corner: with y = 700 and a height of 40 it covers 660 to
// 700. It shares the text cache and textures with the labels and does not wrap.
void UiRenderer::DrawText(const std::string& text, float x, float y, int pixelSize, Color color) {
  TextStyle style;
  style.pixelSize = pixelSize;
  style.color = {color.r, color.g, color.b, 1};
  style.alignment = TextAlignment::upperLeft;
  std::shared_ptr<const RenderedText> rendered = text_.Render(text, style);
  if (!rendered->image.Valid()) return;
  TextTexture& entry = textTextures_[rendered.get()];
  if (!entry.texture) {
    Flush();
    entry.texture = Upload(rendered->image, true);
    entry.text = rendered;
    glBindTexture(GL_TEXTURE_2D, currentTexture_);
  }
  entry.lastUsed = frame_;
  UseTexture(entry.texture);
  float w = static_cast<float>(rendered->image.width), h = static_cast<float>(rendered->image.height);
  Quad({x, y - h, w, h}, 0, 0, 1, 1, {1, 1, 1, color.a});
}

}  // namespace dashra
