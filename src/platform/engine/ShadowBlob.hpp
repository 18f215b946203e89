#pragma once
// A soft dark disc lying flat at its node: the ground shadow of characters and floating pickups.
// Whoever places it (the game's ground probe) puts the node on the ground; the renderer draws the
// disc there, sized by `size` times the node's scale, without lighting, under the fog.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class ShadowBlob : public ComponentOf<ShadowBlob> {
 public:
  Vector2 size{1.2f, 1.2f};  // world units across x and z
  float opacity = 0.45f;     // darkness at the centre, fading to 0 at the rim
  Color color = Color::Black();
};

}  // namespace dashra
