#pragma once
// The window's race view for the live stream to the opponent: the 3D scene (no interface) from
// the camera the window draws from, rendered off the window at the stream's small size.

#include <cstdint>
#include <vector>

namespace dashra {

class Renderer;
class Scene;

// width × height RGBA pixels, rows from the top; false when the scene has no active camera.
bool DrawRaceViewPicture(Renderer& renderer, Scene& scene, int width, int height,
                         std::vector<std::uint8_t>& rgba);

}  // namespace dashra
