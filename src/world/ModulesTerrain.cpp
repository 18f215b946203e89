// The hub's operation that keeps the track's resume point.

#include "core/Modules.hpp"
#include "platform/engine/Rounding.hpp"
#include "world/TerrainController.hpp"

namespace dashra {

void Modules::UpdateIndexRunTerrain() {
  TerrainController* track = TerrainController::Current();
  if (!track) return;
  std::array<float, 4> point = track->GetPointRunTerrain();
  long long slot = RoundToInt(point[1]);
  // A slot of -1: no earlier segment may serve as the resume point; the previous one stays.
  if (slot < 0) return;
  indexTypeTerrain = static_cast<int>(RoundToInt(point[0]));
  indexRunTerrain = static_cast<int>(slot);
  pointRunTerrain = point[2];
  pointHeroTerrain = point[3];
  listCodeTerrain = track->listCodeTerrain;
  SaveIndexTypeTerrain();
  SaveIndexRunTerrain();
  SavePointRunTerrain();
  SavePointHeroTerrain();
  SaveCodeRunTerrain();
}

}  // namespace dashra
