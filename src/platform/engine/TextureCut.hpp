#pragma once
// Part of a picture as a new one, for downloaded avatars and flags that are shown uncropped at
// most so large.

#include <memory>

#include "platform/engine/Texture.hpp"

namespace dashra {

// At most max × max pixels from the lower-left corner (larger pictures are cut, not scaled).
std::shared_ptr<const Texture> CutLowerLeft(const Texture& source, int max);

}  // namespace dashra
