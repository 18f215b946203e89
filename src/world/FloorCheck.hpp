#pragma once
// Whether a segment's floor spans exactly its length, so that abutted segments leave no hole and
// do not overlap: the ground the hero runs on (the solid boxes on "MCG-Terrain" under each lane's
// centre whose tops lie at the road's height, 0) and the road drawn by the models under the
// segment's "Floor" node. Gaps of up to half a unit (between tiles) are no hole.

#include <string>
#include <vector>

namespace dashra {

class ModelLibrary;
class TerrainInformation;

class FloorCheck {
 public:
  // Problems start with `where`; the drawn road is judged only when `models` holds models.
  static void Check(const TerrainInformation& segment, const ModelLibrary& models, const std::string& where,
                    std::vector<std::string>& problems);

  static constexpr float tolerance = 0.5f;  // units
};

}  // namespace dashra
