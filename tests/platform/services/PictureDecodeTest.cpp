// Received pictures decoded as the HTTP client decodes them: small pictures whole, and a header
// claiming a huge picture refused before any pixel is decoded (a few bytes of BMP header would
// otherwise make the decoder allocate and fill a gigabyte).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/PictureDecode.hpp"

namespace dashra {
namespace {

void Little(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 24-bit BMP of w × h pixels with `pixels` as its data (rows padded to 4 bytes, bottom first).
std::vector<unsigned char> Bmp(std::uint32_t w, std::uint32_t h, const std::vector<unsigned char>& pixels) {
  std::vector<unsigned char> file = {'B', 'M'};
  Little(file, 54 + static_cast<std::uint32_t>(pixels.size()), 4);
  Little(file, 0, 4);
  Little(file, 54, 4);
  Little(file, 40, 4);
  Little(file, w, 4);
  Little(file, h, 4);
  Little(file, 1, 2);
  Little(file, 24, 2);
  Little(file, 0, 4);
  Little(file, static_cast<std::uint32_t>(pixels.size()), 4);
  Little(file, 2835, 4);
  Little(file, 2835, 4);
  Little(file, 0, 4);
  Little(file, 0, 4);
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

TEST(PictureDecodeTest, DecodesASmallPictureWhole) {
  // Bottom row red, green; top row blue, white (BGR on the wire).
  const auto picture = DecodePicture(Bmp(2, 2, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 2);
  EXPECT_EQ(picture->height, 2);
  ASSERT_TRUE(picture->Valid());
  // Rows from the top: blue first.
  EXPECT_EQ(std::vector<std::uint8_t>(picture->rgba.begin(), picture->rgba.begin() + 4),
            (std::vector<std::uint8_t>{0, 0, 255, 255}));
}

TEST(PictureDecodeTest, RefusesHeadersOfHugePicturesAndWhatIsNoPicture) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {
      {"16384 x 16384, no pixels", Bmp(16384, 16384, {})},
      {"one pixel past the cap", Bmp(4096, 4097, {})},
      {"no picture", {'n', 'u', 'l', 'l'}},
      {"nothing", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePicture(c.bytes), nullptr) << c.what;
}

}  // namespace
}  // namespace dashra
