#include "platform/sdl/RaceViewPicture.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdl/Renderer.hpp"

namespace dashra {

bool DrawRaceViewPicture(Renderer& renderer, Scene& scene, int width, int height,
                         std::vector<std::uint8_t>& rgb) {
  // The same camera the window draws from: the active one of the highest depth.
  const Camera* camera = nullptr;
  for (Camera* c : scene.Root().GetComponentsInChildren<Camera>())
    if (c->IsActiveAndEnabled() && (!camera || c->depth > camera->depth)) camera = c;
  if (!camera || width <= 0 || height <= 0) return false;
  const Texture picture = renderer.RenderPicture(scene, *camera, width, height);
  if (!picture.Valid() || picture.width != width || picture.height != height) return false;
  rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i)
    for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = picture.rgba[i * 4 + k];
  return true;
}

}  // namespace dashra
