#pragma once
// Paints the game's UI sprites (icons, flags, panels) into an atlas at start-up; nothing is
// downloaded or read from files. The names are listed in content/sprites/README.md.

#include "platform/sdl/SpriteAtlas.hpp"

namespace dashra {

namespace SpriteFactory {
// Adds every sprite; returns how many were added.
int AddAll(SpriteAtlas& atlas);
}  // namespace SpriteFactory

}  // namespace dashra
