#pragma once
// The area cleared around the hero when it is revived or a hoverboard absorbs a crash: obstacles
// (other than those that are never destroyed) are stopped and hidden, pickups other than gates and
// tunnel markers are reset and hidden.

#include "platform/engine/Math.hpp"

namespace dashra {

class Scene;

void ClearTrackAround(Scene& scene, Vector3 centre, float radius);

}  // namespace dashra
