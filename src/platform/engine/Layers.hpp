#pragma once
// Named drawing and physics layers. A layer mask has bit (1 << layer) set for each layer it includes.

#include <initializer_list>
#include <string_view>

namespace dashra {

enum Layer : int {
  kLayerDefault = 0,
  kLayerTerrain = 1,  // "MCG-Terrain": floors and run-on tops
  kLayerBarrier = 2,  // "MCG-Barrier": obstacles
  kLayerHero = 3,     // "MCG-Hero"
  kLayerNight = 4,    // "MCG-Night"
  kLayerUi = 5,       // "UI"
  kLayerCount = 6,
};

constexpr unsigned kAllLayers = ~0u;

namespace Layers {
// -1 when the name is not a layer.
int NameToLayer(std::string_view name);
std::string_view LayerToName(int layer);
// Mask of the named layers; unknown names add nothing.
unsigned GetMask(std::initializer_list<std::string_view> names);
}  // namespace Layers

}  // namespace dashra
