#include "platform/engine/TextureCut.hpp"

#include <algorithm>

namespace dashra {

std::shared_ptr<const Texture> CutLowerLeft(const Texture& source, int max) {
  auto cut = std::make_shared<Texture>();
  if (!source.Valid() || max <= 0) return cut;
  cut->width = std::min(source.width, max);
  cut->height = std::min(source.height, max);
  cut->rgba.resize(static_cast<size_t>(cut->width) * cut->height * 4);
  // The texture's rows run from the top: the lowest rows are the last ones.
  int firstRow = source.height - cut->height;
  for (int row = 0; row < cut->height; ++row) {
    const auto* from = &source.rgba[(static_cast<size_t>(firstRow + row) * source.width) * 4];
    std::copy(from, from + static_cast<size_t>(cut->width) * 4,
              &cut->rgba[static_cast<size_t>(row) * cut->width * 4]);
  }
  return cut;
}

}  // namespace dashra
