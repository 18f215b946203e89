#pragma once
// Layers are numbers to the engine: a node's `layer` (0 to 31) and masks with bit (1 << layer) set
// for each layer they include. Their names belong to the content that uses them and are registered
// with the ComponentRegistry that reads it.

namespace dashra {

constexpr int kLayerDefault = 0;  // where every node starts
constexpr int kLastLayer = 31;    // the highest layer a mask can hold
constexpr unsigned kAllLayers = ~0u;

}  // namespace dashra
