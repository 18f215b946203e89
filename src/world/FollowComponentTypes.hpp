#pragma once

namespace dashra {

class ComponentRegistry;

// Content names and fields of the run's companions: EnemyController, CameraController,
// CurvedController.
void RegisterFollowComponents(ComponentRegistry& registry);

}  // namespace dashra
