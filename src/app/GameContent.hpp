#pragma once
// Everything the game reads from content/ at start-up, loaded into the one scene of the launch as
// detached templates: texts, models, sounds, animation clips, animator controllers, prefabs (hero,
// chaser, camera, items, weather), the screen and box layouts, and the terrain catalogue. Every
// problem is reported with its file; the game refuses to start on any.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "world/Catalogue.hpp"

namespace dashra {

class ListCharacterUse;
class ListMissionsChallenge;
class Scene;

class GameContent {
 public:
  // The engine's component types and every game subsystem's.
  static ComponentRegistry MakeRegistry();

  bool Load(Scene& scene, const std::string& contentDir, std::vector<std::string>& errors);
  // A loaded template by name (prefabs and layouts), nullptr when missing.
  Node* Template(const std::string& name) const;

  ComponentRegistry registry = MakeRegistry();
  AssetLibrary assets;
  ModelLibrary models;
  Catalogue catalogue;
  std::unique_ptr<PrefabLoader> prefabs;
  std::string pageTemplate = "PageMainGame";
  // The characters and boards in the hero screen's order, resolved; null when they are not usable.
  const ListCharacterUse* cast = nullptr;
  // The mission items and challenge letters, resolved; null when they are not usable.
  const ListMissionsChallenge* dailyItems = nullptr;
};

}  // namespace dashra
