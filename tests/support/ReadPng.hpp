#pragma once
// A PNG the game wrote, read back for tests of what was drawn (rows from the top). An invalid
// (empty) picture when the file cannot be read.

#include <stb_image.h>

#include <string>

#include "platform/engine/Texture.hpp"

namespace dashra::testing {

inline Texture ReadPng(const std::string& path) {
  Texture t;
  int channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &t.width, &t.height, &channels, 4);
  if (!pixels) return {};
  t.rgba.assign(pixels, pixels + static_cast<size_t>(t.width) * t.height * 4);
  stbi_image_free(pixels);
  return t;
}

}  // namespace dashra::testing
