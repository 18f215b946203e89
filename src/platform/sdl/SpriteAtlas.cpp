/*
 * Packs sprites into one square picture by filling shelves from left to right and top to bottom.
 * Add copies the pixels and records their place under a name, which Find looks up.
 */
#include "platform/sdl/SpriteAtlas.hpp"

#include <algorithm>
#include <cstring>

namespace dashra {

namespace {
constexpr int kPadding = 2;  // keeps filtering from bleeding between neighbours
}

SpriteAtlas::SpriteAtlas(int size) {
  atlas_.width = atlas_.height = size;
  atlas_.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
}

bool SpriteAtlas::Add(const std::string& name, const Texture& p, const float border[4]) {
  if (!p.Valid()) return false;
  // A sprite that doesn't fit the current row opens a new shelf below the tallest one in it. In a
  // 1024 atlas, a 128 pixel sprite takes 132 with padding, so seven fit side by side.
  if (shelfX_ + p.width + kPadding * 2 > atlas_.width) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (p.width + kPadding * 2 > atlas_.width || shelfY_ + p.height + kPadding * 2 > atlas_.height)
    return false;
  SpriteInfo info;
  info.x = shelfX_ + kPadding;
  info.y = shelfY_ + kPadding;
  info.width = p.width;
  info.height = p.height;
  if (border) std::copy(border, border + 4, info.border);
  // Copy with the edge pixels repeated into the padding.
  for (int y = -kPadding; y < p.height + kPadding; ++y)
    for (int x = -kPadding; x < p.width + kPadding; ++x) {
      int sx = std::clamp(x, 0, p.width - 1), sy = std::clamp(y, 0, p.height - 1);
      std::memcpy(&atlas_.rgba[(static_cast<size_t>(info.y + y) * atlas_.width + info.x + x) * 4],
                  &p.rgba[(static_cast<size_t>(sy) * p.width + sx) * 4], 4);
    }
  shelfX_ += p.width + kPadding * 2;
  shelfHeight_ = std::max(shelfHeight_, p.height + kPadding * 2);
  // Adding a name again redirects it to the new pixels; the old area stays occupied.
  sprites_[name] = info;
  return true;
}

const SpriteInfo* SpriteAtlas::Find(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace dashra
