#pragma once
// Content names and fields of the world's components (terrain, obstacles, pickups, magnets).

namespace dashra {

class ComponentRegistry;

void RegisterWorldComponents(ComponentRegistry& registry);
// What a catalogue file may name on its own: the engine's and the world's components and the
// game's layers (the catalogue check, its tests and benchmarks load it without the whole game).
void RegisterCatalogueComponents(ComponentRegistry& registry);

}  // namespace dashra
