#pragma once
// An RGBA picture in memory, rows from the top.

#include <cstdint>
#include <vector>

namespace dashra {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  bool Valid() const {
    return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
  }
};

}  // namespace dashra
