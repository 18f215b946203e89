/*
 * Translates between layer names and numbers through one fixed table and combines names into bit
 * masks.
 */
#include "platform/engine/Layers.hpp"

#include <array>

namespace dashra {

namespace {
// The position is the layer number, so reordering entries changes every mask: "MCG-Hero" is 3 and
// its bit is 8.
constexpr std::array<std::string_view, kLayerCount> kLayerNames = {"Default",  "MCG-Terrain", "MCG-Barrier",
                                                                   "MCG-Hero", "MCG-Night",   "UI"};
}

int Layers::NameToLayer(std::string_view name) {
  for (int i = 0; i < kLayerCount; ++i)
    if (kLayerNames[i] == name) return i;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? kLayerNames[layer] : std::string_view{};
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  // Unknown names are skipped, so a misspelt one silently adds no bit.
  for (auto n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace dashra
