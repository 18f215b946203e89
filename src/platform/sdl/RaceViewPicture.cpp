/*
 * Picks the scene's active camera, has the renderer draw the scene from it off the window, and
 * hands the pixels to the caller.
 */
#include "platform/sdl/RaceViewPicture.hpp"

#include "platform/engine/Camera.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdl/Renderer.hpp"

namespace dashra {

bool DrawRaceViewPicture(Renderer& renderer, Scene& scene, int width, int height,
                         std::vector<std::uint8_t>& rgba) {
  // The same camera the window draws from: the active one of the highest depth.
  const Camera* camera = nullptr;
  for (Camera* c : scene.Root().GetComponentsInChildren<Camera>())
    if (c->IsActiveAndEnabled() && (!camera || c->depth > camera->depth)) camera = c;
  if (!camera || width <= 0 || height <= 0) return false;
  Texture picture = renderer.RenderPicture(scene, *camera, width, height);
  // On failure `rgba` keeps what it held; on success the swap passes the pixels over without a
  // copy.
  if (!picture.Valid() || picture.width != width || picture.height != height) return false;
  rgba.swap(picture.rgba);
  return true;
}

}  // namespace dashra
