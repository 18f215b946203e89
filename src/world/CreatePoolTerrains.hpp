#pragma once
// The terrain pool: every segment instance of every scene, built once at loading, one instance per
// fixed step so that the loading screen stays responsive and can show its progress.

#include <vector>

#include "platform/engine/Component.hpp"
#include "world/ListCodeTerrain.hpp"
#include "world/ListUseTerrain.hpp"

namespace dashra {

class Node;
class TerrainInformation;

class CreatePoolTerrains : public ComponentOf<CreatePoolTerrains> {
 public:
  std::vector<Node*> listTypeTerrain;  // segment templates (each carries a TerrainInformation)
  std::vector<ListCodeTerrain> listSceneTerrain;
  std::vector<ListUseTerrain> listUseTerrain;  // built here, same indices as listSceneTerrain
  int totalObject = 0;
  int runTime = 0;
  bool mesStart = false;
  int indexI = 0;
  int indexJ = 0;
  std::vector<TerrainInformation*> listTerrainNow;

  // Starts building.
  void CallStart();
  // One instance per fixed step.
  void FixedUpdate() override;
  // One build step; false when there is nothing left to build.
  bool BuildStep();
  // Builds whatever is left at once (tests, tools).
  void BuildAll();
  // Fraction built, 0..1 (1 when there is nothing to build).
  float GetPercent() const;
  bool IsBuilt() const { return mesStart && runTime >= totalObject; }

  // The first template with the code; nullptr when none.
  Node* FindTemplate(const std::string& code) const;

  void RemapReferences(const CloneMap& map) override;
};

}  // namespace dashra
