/*
 * Copies pixels of the current OpenGL framebuffer into a top-down RGBA Texture and encodes such a
 * Texture as a PNG, so a capture can go straight to disk.
 */
#include "platform/sdl/Screenshot.hpp"

#include <epoxy/gl.h>

#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace dashra {

Texture Screenshot::Capture(int width, int height, unsigned readBuffer, bool keepAlpha) {
  Texture t;
  if (width <= 0 || height <= 0) return t;
  t.width = width;
  t.height = height;
  t.rgba.resize(static_cast<size_t>(width) * height * 4);
  // OpenGL hands rows over from the bottom up, so they land in a scratch buffer and are copied in
  // reverse: at height 3, output row 0 comes from row 2.
  std::vector<std::uint8_t> flipped(t.rgba.size());
  // This setting and the read buffer stay changed in the context after the call.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(readBuffer ? readBuffer : GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(&t.rgba[static_cast<size_t>(y) * row], &flipped[static_cast<size_t>(height - 1 - y) * row],
                row);
  if (!keepAlpha)
    for (size_t i = 3; i < t.rgba.size(); i += 4) t.rgba[i] = 255;
  return t;
}

bool Screenshot::WritePng(const Texture& picture, const std::string& path) {
  if (!picture.Valid() || path.empty()) return false;
  return stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4) != 0;
}

}  // namespace dashra
