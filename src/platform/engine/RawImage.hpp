#pragma once
// A picture made at run time (downloaded avatars, flags, streamed views).

#include <memory>

#include "platform/engine/Graphic.hpp"
#include "platform/engine/Texture.hpp"

namespace dashra {

class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  std::shared_ptr<const Texture> texture;
};

}  // namespace dashra
