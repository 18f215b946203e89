#pragma once
// JPEG encoding and decoding of small RGB pictures (the race's avatars and live frames) with
// libjpeg-turbo. One codec keeps its compressor and decompressor handles for its whole life, so
// the ten frames a second of a race reuse them instead of setting up the library each time.
// Pictures are RGBA, 4 bytes a pixel, rows from the top, as the game's textures are: the encoder
// skips the alpha byte and the decoder writes it opaque, so no picture is converted on the way.

#include <cstdint>
#include <vector>

namespace dashra {

class JpegCodec {
 public:
  using Bytes = std::vector<std::uint8_t>;

  JpegCodec();
  // A copy (of a component that holds a codec) gets handles of its own; nothing is shared.
  JpegCodec(const JpegCodec&) : JpegCodec() {}
  JpegCodec& operator=(const JpegCodec&) { return *this; }
  ~JpegCodec();

  // Encodes width × height RGBA pixels at this quality (1..100) into `out` (replaced); `rgba` must
  // hold width × height × 4 bytes (the callers check their buffers). False when there are no
  // pixels, a size or the quality is out of range, or the library fails.
  bool Encode(const std::uint8_t* rgba, int width, int height, int quality, Bytes& out);

  // Decodes `data` into opaque RGBA pixels. The header is read first: a picture wider than
  // maxWidth or higher than maxHeight, data over maxBytes, or data that is not a whole JPEG is
  // refused before anything is decoded, and `rgba`, `width` and `height` are left as they were.
  bool Decode(const Bytes& data, int maxWidth, int maxHeight, std::size_t maxBytes,
              std::vector<std::uint8_t>& rgba, int& width, int& height);

 private:
  void* compressor_ = nullptr;
  void* decompressor_ = nullptr;
  std::vector<std::uint8_t> scratch_;  // decoded pixels before they are accepted
};

}  // namespace dashra
