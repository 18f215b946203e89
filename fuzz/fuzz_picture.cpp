// A received picture as the HTTP client decodes it, and the 128 × 128 cut an avatar or a flag is
// shown with: any bytes give a whole picture of at most maxPicturePixels or none, never a crash
// nor a huge allocation; the cut is the picture's lower-left corner.

#include <cstring>

#include "FuzzInput.hpp"
#include "platform/engine/TextureCut.hpp"
#include "platform/services/PictureDecode.hpp"

using namespace dashra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  const std::shared_ptr<const Texture> picture = DecodePicture(bytes);
  if (!picture) return 0;
  if (!picture->Valid() || static_cast<std::size_t>(picture->width) * picture->height > maxPicturePixels)
    std::abort();

  constexpr int side = 128;
  const std::shared_ptr<const Texture> cut = CutLowerLeft(*picture, side);
  if (!cut->Valid() || cut->width != std::min(picture->width, side) ||
      cut->height != std::min(picture->height, side))
    std::abort();
  // Each row of the cut is the start of one of the picture's last rows.
  const int firstRow = picture->height - cut->height;
  for (int row = 0; row < cut->height; ++row)
    if (std::memcmp(&cut->rgba[static_cast<std::size_t>(row) * cut->width * 4],
                    &picture->rgba[static_cast<std::size_t>(firstRow + row) * picture->width * 4],
                    static_cast<std::size_t>(cut->width) * 4) != 0)
      std::abort();
  return 0;
}
