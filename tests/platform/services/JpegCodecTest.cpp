// The JPEG codec of the race's pictures: what it encodes decodes back to the same size and
// nearly the same colours; what is not a whole JPEG within the limits is refused before
// decoding and leaves the caller's picture as it was.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/JpegCodec.hpp"

namespace dashra {
namespace {

std::vector<std::uint8_t> Gradient(int width, int height) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 4), p[1] = static_cast<std::uint8_t>(y * 3), p[2] = 128;
    }
  return rgb;
}

TEST(JpegCodec, AFrameComesBackAtItsSizeAndColours) {
  JpegCodec codec;
  const std::vector<std::uint8_t> rgb = Gradient(60, 80);
  JpegCodec::Bytes jpeg;
  ASSERT_TRUE(codec.Encode(rgb.data(), 60, 80, 75, jpeg));
  EXPECT_LT(jpeg.size(), 8000u);
  // The same codec again and again: its handles are reused.
  for (int round = 0; round < 3; ++round) {
    std::vector<std::uint8_t> out;
    int width = 0, height = 0;
    ASSERT_TRUE(codec.Decode(jpeg, 60, 80, 32 * 1024, out, width, height));
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 80);
    ASSERT_EQ(out.size(), rgb.size());
    int worst = 0;
    for (std::size_t i = 0; i < rgb.size(); ++i) worst = std::max(worst, std::abs(out[i] - rgb[i]));
    EXPECT_LT(worst, 40);
  }
}

TEST(JpegCodec, WhatIsNotAWholeJpegWithinTheLimitsIsRefused) {
  JpegCodec codec;
  const std::vector<std::uint8_t> small = Gradient(60, 80), large = Gradient(200, 100);
  JpegCodec::Bytes frame, big;
  ASSERT_TRUE(codec.Encode(small.data(), 60, 80, 75, frame));
  ASSERT_TRUE(codec.Encode(large.data(), 200, 100, 75, big));
  JpegCodec::Bytes damaged = frame;
  for (std::size_t i = damaged.size() / 3; i < damaged.size(); i += 7) damaged[i] ^= 0xff;
  struct Case {
    const char* what;
    JpegCodec::Bytes data;
    std::size_t maxBytes;
  };
  const Case cases[] = {
      {"empty", {}, 32 * 1024},
      {"not a JPEG", JpegCodec::Bytes(600, 0x41), 32 * 1024},
      {"cut short", JpegCodec::Bytes(frame.begin(), frame.begin() + static_cast<long>(frame.size() / 2)),
       32 * 1024},
      {"wider and higher than allowed", big, 1024 * 1024},
      {"more bytes than allowed", frame, frame.size() - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> out(3, 7);
    int width = 5, height = 6;
    EXPECT_FALSE(codec.Decode(c.data, 60, 80, c.maxBytes, out, width, height));
    EXPECT_EQ(out, std::vector<std::uint8_t>(3, 7));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 6);
  }
  // A damaged middle either decodes to a whole picture or is refused; it never crashes.
  std::vector<std::uint8_t> out;
  int width = 0, height = 0;
  if (codec.Decode(damaged, 60, 80, 32 * 1024, out, width, height)) {
    EXPECT_EQ(out.size(), 60u * 80u * 4u);  // opaque RGBA, as every decoded picture
  }
  // The codec still decodes good frames after all that (a live view goes on after a bad frame).
  EXPECT_TRUE(codec.Decode(frame, 60, 80, 32 * 1024, out, width, height));
}

TEST(JpegCodec, EmptyOrMismatchedPicturesAreNotEncoded) {
  JpegCodec codec;
  JpegCodec::Bytes jpeg{1, 2, 3};
  EXPECT_FALSE(codec.Encode(nullptr, 60, 80, 75, jpeg));
  const std::vector<std::uint8_t> rgb = Gradient(4, 4);
  EXPECT_FALSE(codec.Encode(rgb.data(), 0, 4, 75, jpeg));
  EXPECT_FALSE(codec.Encode(rgb.data(), 4, 4, 0, jpeg));
}

}  // namespace
}  // namespace dashra
