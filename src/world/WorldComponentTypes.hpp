#pragma once
// Content names and fields of the world's components (terrain, obstacles, pickups, magnets).

namespace dashra {

class ComponentRegistry;

void RegisterWorldComponents(ComponentRegistry& registry);

}  // namespace dashra
