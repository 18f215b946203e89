#pragma once
// A small anti-aliased vector painter for the generated UI sprites. Coordinates are pixels with
// the origin at the top-left corner, y down; colours are straight (not premultiplied) RGBA 0..1.

#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/Texture.hpp"

namespace dashra {

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  void FillRect(float x0, float y0, float x1, float y1, Color c);
  void FillRoundRect(float x0, float y0, float x1, float y1, float radius, Color c);
  void FillCircle(float cx, float cy, float r, Color c);
  void FillRing(float cx, float cy, float inner, float outer, Color c);
  // Any simple or self-overlapping outline (non-zero winding), supersampled 4 x 4.
  void FillPolygon(const std::vector<Vector2>& points, Color c);
  void Line(Vector2 a, Vector2 b, float width, Color c);  // round caps
  void Polyline(const std::vector<Vector2>& points, float width, Color c);
  void Star(float cx, float cy, float outer, float inner, int points, float rotationDegrees, Color c);
  // Only what lies inside this rectangle is painted by later calls (flags' diagonals).
  void SetClip(float x0, float y0, float x1, float y1);
  void ClearClip();

  Texture ToTexture() const;

 private:
  void Blend(int x, int y, Color c, float coverage);
  template <class Coverage>
  void Paint(float x0, float y0, float x1, float y1, Color c, Coverage coverage);
  int width_, height_;
  std::vector<Color> pixels_;
  float clip_[4];
};

}  // namespace dashra
