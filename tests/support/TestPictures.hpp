#pragma once
// PNG pictures made by tests, for servers that answer picture downloads (avatars, flags).

#include <stb_image_write.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dashra::testing {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A width x height PNG whose pixel (x, y) — y counted from the top row — is pixel(x, y).
inline std::string PngOf(int width, int height, const std::function<Rgba(int x, int y)>& pixel) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba c = pixel(x, y);
      std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  std::string png;
  stbi_write_png_to_func([](void* out, void* data,
                            int n) { static_cast<std::string*>(out)->append(static_cast<char*>(data), n); },
                         &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

// A player's picture: a face of one colour on a light ground, so rows tell apart on screen.
inline std::string FacePng(int size, Rgba face) {
  return PngOf(size, size, [size, face](int x, int y) {
    const int dx = x - size / 2, dy = y - size / 2, r = size * 3 / 8;
    return dx * dx + dy * dy <= r * r ? face : Rgba{235, 240, 250, 255};
  });
}

}  // namespace dashra::testing
