#pragma once
// A received picture (PNG, JPEG, BMP, GIF, ...) decoded to RGBA with stb_image. The header's size
// is looked at before any pixel is decoded: a few bytes can claim a picture of gigabytes, which
// the decoder would allocate (and fill) before finding the data missing.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Texture.hpp"

namespace dashra {

// Pictures of more pixels than this (width × height) are refused. Avatars and flags are shown at
// most 128 × 128; the largest a server sends is a photo of some megapixels.
constexpr std::size_t maxPicturePixels = std::size_t{4096} * 4096;

// nullptr when the bytes are not a picture stb_image reads, or one larger than maxPicturePixels.
std::shared_ptr<const Texture> DecodePicture(const std::vector<unsigned char>& bytes);

}  // namespace dashra
