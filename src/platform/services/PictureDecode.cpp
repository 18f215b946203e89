/*
 * Probes a picture's header, then decodes its pixels and copies them into a shared Texture.
 */
#include "platform/services/PictureDecode.hpp"

#include <stb_image.h>

#include <cstdint>

namespace dashra {

std::shared_ptr<const Texture> DecodePicture(const std::vector<unsigned char>& bytes) {
  // stb_image takes the length as an int, so longer input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels) || w <= 0 || h <= 0 ||
      static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > maxPicturePixels)
    return nullptr;
  // The final 4 forces RGBA whatever `channels` reports, so the copy below can rely on w * h * 4
  // bytes.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!pixels) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->width = w;
  texture->height = h;
  texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace dashra
