#pragma once

#include <utility>
#include <vector>

namespace dashra {

class TerrainInformation;

// One scene's segment instances: one per position of its code list, in the same order.
class ListUseTerrain {
 public:
  ListUseTerrain() = default;
  explicit ListUseTerrain(std::vector<TerrainInformation*> instances) : listTerrain(std::move(instances)) {}
  std::vector<TerrainInformation*> listTerrain;
};

}  // namespace dashra
