/*
 * One table of layer names and numbers serves both the lookup by name and the registration with
 * the component registry.
 */
#include "core/GameLayers.hpp"

#include <array>
#include <string>
#include <utility>

#include "platform/engine/ComponentRegistry.hpp"

namespace dashra {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 6> kLayerNames = {{
    {"Default", kLayerDefault},
    {"MCG-Terrain", kLayerTerrain},
    {"MCG-Barrier", kLayerBarrier},
    {"MCG-Hero", kLayerHero},
    {"MCG-Night", kLayerNight},
    {"UI", kLayerUi},
}};
}  // namespace

int GameLayers::NameToLayer(std::string_view name) {
  for (const auto& [layerName, layer] : kLayerNames)
    if (layerName == name) return layer;
  // No match: the comparison is exact, including case, so "ui" gives -1 while "UI" gives kLayerUi.
  return -1;
}

void GameLayers::Register(ComponentRegistry& registry) {
  for (const auto& [name, layer] : kLayerNames) registry.RegisterLayer(std::string(name), layer);
}

}  // namespace dashra
