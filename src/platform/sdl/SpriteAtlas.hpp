#pragma once
// Every generated sprite packed into one RGBA picture, so the UI draws images in few batches.

#include <map>
#include <string>

#include "platform/engine/Texture.hpp"

namespace dashra {

struct SpriteInfo {
  int x = 0, y = 0, width = 0, height = 0;  // pixels in the atlas, y from the top
  // Nine-slice borders in sprite pixels (left, bottom, right, top); all 0: stretched whole.
  float border[4] = {0, 0, 0, 0};
  bool Sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

class SpriteAtlas {
 public:
  // Sprites are painted at twice the 480 x 800 reference resolution.
  static constexpr float kPixelsPerReferencePixel = 2.0f;

  explicit SpriteAtlas(int size = 1024);
  // False when the atlas is full (the sprite is then missing).
  bool Add(const std::string& name, const Texture& picture, const float border[4] = nullptr);
  const SpriteInfo* Find(const std::string& name) const;
  const Texture& Picture() const { return atlas_; }
  const std::map<std::string, SpriteInfo>& Sprites() const { return sprites_; }

 private:
  Texture atlas_;
  std::map<std::string, SpriteInfo> sprites_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace dashra
