#pragma once
// The game's layers: the numbers its nodes carry and its masks test, and the names its content
// gives them. The physics queries ask for layers by these numbers ("MCG-Barrier" is kLayerBarrier).

#include <string_view>

#include "platform/engine/Layers.hpp"

namespace dashra {

class ComponentRegistry;

// kLayerDefault (0, "Default") is the engine's own: every node starts on it.
enum GameLayer : int {
  kLayerTerrain = 1,  // "MCG-Terrain": floors and run-on tops
  kLayerBarrier = 2,  // "MCG-Barrier": obstacles
  kLayerHero = 3,     // "MCG-Hero"
  kLayerNight = 4,    // "MCG-Night"
  kLayerUi = 5,       // "UI": every widget of the screens and boxes
};

namespace GameLayers {
// -1 when the name is not one of the game's layers.
int NameToLayer(std::string_view name);
// Lets the registry's content name the game's layers.
void Register(ComponentRegistry& registry);
}  // namespace GameLayers

}  // namespace dashra
