/*
 * Sets the scene's fog distances and the backdrop's opacity from the hero's height on each fixed
 * step of a flight. Outside the flight state the last values stay in place until ResetValue is
 * called. Both paths colour the backdrop through SetBackdropColor.
 */
#include "world/ChangeHeightFog.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/engine/Graphic.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

void ChangeHeightFog::FixedUpdate() {
  if (!Modules::mainCharacter || Modules::statusGame != StatusGame::flyScene) return;
  if (!(maxHeight > 0)) return;  // no height to measure against
  // At height 25 of 50, h is 0.5: the default fog runs from 35 to 65 and the backdrop is half
  // opaque. At 50 the end would be 0, so its minimum of 30 holds.
  const float h = Modules::mainCharacter->Position().y / maxHeight;
  RenderSettings& settings = GetScene().renderSettings;
  settings.fogStartDistance = std::max(fogOrigin.x - h * fogOrigin.x, fogMinValue.x);
  settings.fogEndDistance = std::max(fogOrigin.y - h * fogOrigin.y, fogMinValue.y);
  // Below the ground the backdrop cannot get more than opaque.
  SetBackdropColor({colorOrigin.r, colorOrigin.g, colorOrigin.b, std::clamp(1 - h, 0.0f, 1.0f)});
}

void ChangeHeightFog::ResetValue() {
  RenderSettings& settings = GetScene().renderSettings;
  settings.fogStartDistance = fogOrigin.x;
  settings.fogEndDistance = fogOrigin.y;
  SetBackdropColor(colorOrigin);
}

void ChangeHeightFog::SetBackdropColor(Color color) const {
  Node* backdrop = matBGFakeCity ? matBGFakeCity : Modules::panelFakeCity;
  // Without a backdrop the fog still changes.
  if (!backdrop) return;
  for (const auto& component : backdrop->Components()) {
    if (auto* graphic = dynamic_cast<Graphic*>(component.get())) graphic->color = color;
    if (auto* mesh = dynamic_cast<MeshRenderer*>(component.get())) mesh->tint = color;
  }
}

}  // namespace dashra
