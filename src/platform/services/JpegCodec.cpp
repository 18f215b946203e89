#include "platform/services/JpegCodec.hpp"

#include <turbojpeg.h>

namespace dashra {

JpegCodec::JpegCodec() : compressor_(tjInitCompress()), decompressor_(tjInitDecompress()) {}

JpegCodec::~JpegCodec() {
  if (compressor_) tjDestroy(compressor_);
  if (decompressor_) tjDestroy(decompressor_);
}

bool JpegCodec::Encode(const std::uint8_t* rgba, int width, int height, int quality, Bytes& out) {
  if (!compressor_ || !rgba || width <= 0 || height <= 0 || quality < 1 || quality > 100) return false;
  // The output buffer is sized for the worst case once, so the library never allocates its own.
  const unsigned long bound = tjBufSize(width, height, TJSAMP_420);
  if (bound == static_cast<unsigned long>(-1)) return false;
  out.resize(bound);
  unsigned char* buffer = out.data();
  unsigned long size = bound;
  if (tjCompress2(compressor_, rgba, width, 0, height, TJPF_RGBX, &buffer, &size, TJSAMP_420, quality,
                  TJFLAG_NOREALLOC) != 0) {
    out.clear();
    return false;
  }
  out.resize(size);
  return true;
}

bool JpegCodec::Decode(const Bytes& data, int maxWidth, int maxHeight, std::size_t maxBytes,
                       std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (!decompressor_ || data.empty() || data.size() > maxBytes) return false;
  // A handle that failed on damaged data keeps failing on the good data after it (the live view
  // would freeze for the rest of the race): it is replaced after every refusal.
  auto refuse = [this] {
    tjDestroy(decompressor_);
    decompressor_ = tjInitDecompress();
    return false;
  };
  int w = 0, h = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(decompressor_, data.data(), data.size(), &w, &h, &subsampling, &colorspace) != 0)
    return refuse();
  if (w <= 0 || h <= 0 || w > maxWidth || h > maxHeight) return refuse();
  scratch_.resize(static_cast<std::size_t>(w) * h * 4);
  // A truncated or damaged stream is an error, not a warning: half a picture is not shown.
  if (tjDecompress2(decompressor_, data.data(), data.size(), scratch_.data(), w, 0, h, TJPF_RGBA,
                    TJFLAG_STOPONWARNING) != 0)
    return refuse();
  rgba.swap(scratch_);
  width = w;
  height = h;
  return true;
}

}  // namespace dashra
