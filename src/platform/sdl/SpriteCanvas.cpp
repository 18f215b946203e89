/*
 * Paints shapes by computing how much of each pixel they cover. Every Fill method and Line gives
 * Paint a bounding box and a coverage function; Paint limits the box to the clip and the canvas,
 * and Blend lays the colour over what is there. Later calls therefore cover earlier ones, and
 * ToTexture converts the result to bytes.
 */
#include "platform/sdl/SpriteCanvas.hpp"

#include <algorithm>
#include <cmath>

namespace dashra {

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color::Clear()) {
  ClearClip();
}

// Replaces the previous clip instead of intersecting with it, and stays in force until the next
// SetClip or ClearClip.
void SpriteCanvas::SetClip(float x0, float y0, float x1, float y1) {
  clip_[0] = x0;
  clip_[1] = y0;
  clip_[2] = x1;
  clip_[3] = y1;
}

void SpriteCanvas::ClearClip() {
  SetClip(0, 0, static_cast<float>(width_), static_cast<float>(height_));
}

// Does no bounds check: x and y must lie on the canvas, which Paint ensures.
void SpriteCanvas::Blend(int x, int y, Color c, float coverage) {
  float a = c.a * std::clamp(coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
  float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  // Dividing by the resulting alpha keeps colours straight. Half-covered white on a clear pixel
  // stays white with alpha 0.5; on opaque black it becomes mid grey with alpha 1.
  d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
  d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
  d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
  d.a = outA;
}

// Calls coverage(px, py) (pixel centre) over the clipped bounding box.
template <class Coverage>
void SpriteCanvas::Paint(float x0, float y0, float x1, float y1, Color c, Coverage coverage) {
  int ix0 = std::max(0, static_cast<int>(std::floor(std::max(x0, clip_[0]))));
  int iy0 = std::max(0, static_cast<int>(std::floor(std::max(y0, clip_[1]))));
  int ix1 = std::min(width_, static_cast<int>(std::ceil(std::min(x1, clip_[2]))));
  int iy1 = std::min(height_, static_cast<int>(std::ceil(std::min(y1, clip_[3]))));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // The clip is tested at pixel centres, so its edge is hard. Clips meeting at y 40 split the
      // rows cleanly: centre 39.5 belongs to one, 40.5 to the other.
      if (px < clip_[0] || px > clip_[2] || py < clip_[1] || py > clip_[3]) continue;
      Blend(x, y, c, coverage(px, py));
    }
}

void SpriteCanvas::FillRect(float x0, float y0, float x1, float y1, Color c) {
  Paint(x0, y0, x1, y1, c, [&](float px, float py) {
    // The pixel's overlap with the rectangle along x: with x0 at 0.25, the first pixel gets 0.75.
    float cx = std::clamp(std::min(px + 0.5f - x0, x1 - (px - 0.5f)), 0.0f, 1.0f);
    float cy = std::clamp(std::min(py + 0.5f - y0, y1 - (py - 0.5f)), 0.0f, 1.0f);
    return cx * cy;
  });
}

void SpriteCanvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius, Color c) {
  // The radius can't exceed half the shorter side, which at the limit gives a pill.
  radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  Paint(x0 - 1, y0 - 1, x1 + 1, y1 + 1, c, [&](float px, float py) {
    // Distance from the pixel to the inner rectangle left after shrinking by the radius; less the
    // radius, it is the signed distance to the outline. Coverage then falls from 1 to 0 within
    // half a pixel either side.
    float qx = std::max(std::fabs(px - cx) - hx, 0.0f), qy = std::max(std::fabs(py - cy) - hy, 0.0f);
    float d = std::sqrt(qx * qx + qy * qy) - radius;
    return 0.5f - d;
  });
}

void SpriteCanvas::FillCircle(float cx, float cy, float r, Color c) {
  Paint(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, c,
        [&](float px, float py) { return r - std::hypot(px - cx, py - cy) + 0.5f; });
}

void SpriteCanvas::FillRing(float cx, float cy, float inner, float outer, Color c) {
  Paint(cx - outer - 1, cy - outer - 1, cx + outer + 1, cy + outer + 1, c, [&](float px, float py) {
    // The smaller of the two edges' coverages wins, so the hole and the rim are both smoothed.
    float d = std::hypot(px - cx, py - cy);
    return std::min(outer - d + 0.5f, d - inner + 0.5f);
  });
}

void SpriteCanvas::FillPolygon(const std::vector<Vector2>& pts, Color c) {
  if (pts.size() < 3) return;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Counts the edges to the right of the point, plus or minus by direction. Each edge includes
  // only its upper or lower end, so a vertex shared by two edges isn't counted twice.
  auto inside = [&](float x, float y) {
    int winding = 0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      Vector2 a = pts[j], b = pts[i];
      if (a.y <= y) {
        if (b.y > y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) > 0) ++winding;
      } else if (b.y <= y && (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y) < 0) {
        --winding;
      }
    }
    return winding != 0;
  };
  Paint(x0 - 1, y0 - 1, x1 + 1, y1 + 1, c, [&](float px, float py) {
    int hits = 0;
    // Samples sit at -0.375, -0.125, 0.125 and 0.375 from the centre on both axes; 8 hits of 16
    // give coverage 0.5.
    for (int sy = 0; sy < 4; ++sy)
      for (int sx = 0; sx < 4; ++sx) hits += inside(px - 0.375f + sx * 0.25f, py - 0.375f + sy * 0.25f);
    return hits / 16.0f;
  });
}

void SpriteCanvas::Line(Vector2 a, Vector2 b, float width, Color c) {
  float h = width / 2;
  Vector2 ab = b - a;
  // The floor avoids a division by zero when both ends coincide, and the line becomes a dot.
  float len2 = std::max(ab.x * ab.x + ab.y * ab.y, 1e-6f);
  Paint(std::min(a.x, b.x) - h - 1, std::min(a.y, b.y) - h - 1, std::max(a.x, b.x) + h + 1,
        std::max(a.y, b.y) + h + 1, c, [&](float px, float py) {
          float t = std::clamp(((px - a.x) * ab.x + (py - a.y) * ab.y) / len2, 0.0f, 1.0f);
          float d = std::hypot(px - (a.x + ab.x * t), py - (a.y + ab.y * t));
          return h - d + 0.5f;
        });
}

void SpriteCanvas::Polyline(const std::vector<Vector2>& pts, float width, Color c) {
  // Segments are blended one by one, their round caps filling the joints. A translucent colour
  // would show denser where they overlap.
  for (size_t i = 1; i < pts.size(); ++i) Line(pts[i - 1], pts[i], width, c);
}

void SpriteCanvas::Star(float cx, float cy, float outer, float inner, int n, float rotation, Color c) {
  std::vector<Vector2> pts;
  for (int i = 0; i < n * 2; ++i) {
    // Corners alternate between the two radii, starting at the top when rotation is 0, as -90
    // degrees points up with y down. Five points give steps of 36 degrees.
    float a = (rotation - 90 + 180.0f * static_cast<float>(i) / static_cast<float>(n)) * kDegToRad;
    float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  FillPolygon(pts, c);
}

Texture SpriteCanvas::ToTexture() const {
  Texture t;
  t.width = width_;
  t.height = height_;
  t.rgba.resize(pixels_.size() * 4);
  auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (size_t i = 0; i < pixels_.size(); ++i) {
    t.rgba[i * 4] = b(pixels_[i].r);
    t.rgba[i * 4 + 1] = b(pixels_[i].g);
    t.rgba[i * 4 + 2] = b(pixels_[i].b);
    t.rgba[i * 4 + 3] = b(pixels_[i].a);
  }
  return t;
}

}  // namespace dashra
