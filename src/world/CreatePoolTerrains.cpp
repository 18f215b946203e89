/*
 * Builds the segment instances scene by scene, one for each call of BuildStep, whether it comes
 * from the fixed step or from BuildAll. CallStart must run first, as it sets the counters and
 * allows building. The instances of the current scene gather in listTerrainNow, which moves into
 * listUseTerrain when the scene is complete.
 */
#include "world/CreatePoolTerrains.hpp"

#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

void CreatePoolTerrains::RemapReferences(const CloneMap& map) {
  for (auto& n : listTypeTerrain) n = map.Remap(n);
}

void CreatePoolTerrains::CallStart() {
  indexI = indexJ = 0;
  runTime = 0;
  totalObject = 0;
  for (const auto& scene : listSceneTerrain) totalObject += static_cast<int>(scene.listTerrain.size());
  listTerrainNow.clear();
  listUseTerrain.clear();
  mesStart = true;
}

Node* CreatePoolTerrains::FindTemplate(const std::string& code) const {
  for (Node* t : listTypeTerrain) {
    auto* info = t ? t->GetComponent<TerrainInformation>() : nullptr;
    if (info && info->codeTerrain == code) return t;
  }
  return nullptr;
}

bool CreatePoolTerrains::BuildStep() {
  // For scenes with 2, 0 and 1 codes the total is 3: two steps finish the first scene, and the
  // third adds an empty entry for the second before building the last one's instance.
  if (!mesStart || runTime >= totalObject) return false;
  // Scenes with an empty code list own no instances.
  while (indexI < static_cast<int>(listSceneTerrain.size()) &&
         indexJ >= static_cast<int>(listSceneTerrain[indexI].listTerrain.size())) {
    listUseTerrain.emplace_back(std::move(listTerrainNow));
    listTerrainNow.clear();
    indexJ = 0;
    ++indexI;
  }
  if (indexI >= static_cast<int>(listSceneTerrain.size())) return false;
  const auto& codes = listSceneTerrain[indexI].listTerrain;
  TerrainInformation* instance = nullptr;
  if (Node* source = FindTemplate(codes[indexJ])) {
    Node* copy = GetScene().Instantiate(*source, NodePtr());
    instance = copy->GetComponent<TerrainInformation>();
    // Started while still active, then hidden until it is wanted.
    instance->GetStart();
    copy->SetActive(false);
  }
  // A code without a template keeps its place empty: the validator rejects such catalogues, and
  // the track skips an empty place rather than crash.
  listTerrainNow.push_back(instance);
  // Empty places count too; otherwise runTime would never reach totalObject.
  ++runTime;
  ++indexJ;
  if (indexJ >= static_cast<int>(codes.size())) {
    listUseTerrain.emplace_back(std::move(listTerrainNow));
    listTerrainNow.clear();
    indexJ = 0;
    ++indexI;
  }
  return true;
}

void CreatePoolTerrains::FixedUpdate() {
  BuildStep();
}

void CreatePoolTerrains::BuildAll() {
  // A build already under way is continued, not restarted.
  if (!mesStart) CallStart();
  while (BuildStep()) {
  }
  // Trailing scenes with empty lists still get their (empty) entry.
  while (listUseTerrain.size() < listSceneTerrain.size()) listUseTerrain.emplace_back();
}

float CreatePoolTerrains::GetPercent() const {
  // With nothing to build, the fraction is 1 once started, which also avoids dividing by zero.
  if (totalObject <= 0) return mesStart ? 1.0f : 0.0f;
  return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

}  // namespace dashra
