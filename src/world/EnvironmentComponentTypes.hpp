#pragma once
// Content names and fields of the environment components (weather, height fog, sky, spinners,
// particle tilt, ground shadow and the self-removing effects).

namespace dashra {

class ComponentRegistry;

void RegisterEnvironmentComponents(ComponentRegistry& registry);

}  // namespace dashra
