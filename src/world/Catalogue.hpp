#pragma once
// The terrain catalogue as authored under content/catalogue (see its README): segment templates,
// the scenes' code lists, the track's tuning, the airborne layer. Loading builds detached
// templates only; the pool, the track and the airborne layer are made from them on demand.

#include <map>
#include <string>
#include <vector>

#include "world/CatalogueScene.hpp"
#include "world/HeroReach.hpp"

namespace dashra {

class AssetLibrary;
class ComponentRegistry;
class CreatePoolTerrains;
class LoadController;
class Node;
class Scene;
class TerrainController;

class Catalogue {
 public:
  // Reads <contentDir>/catalogue/catalogue.json and the files it names. Every problem is appended
  // to errors ("<file>: <entry>: <what>"); false when there was any.
  bool Load(Scene& scene, const ComponentRegistry& registry, const AssetLibrary* assets,
            const std::string& contentDir, std::vector<std::string>& errors);

  // The pool object (kept alive into the game scene): templates and code lists, nothing built yet.
  CreatePoolTerrains* CreatePool(Scene& scene, Node* parent) const;
  // The track controller with the authored tuning and the scene classes taken from the scenes.
  TerrainController* CreateTrack(Scene& scene, Node* parent) const;
  // The airborne layer (the hub's poolOthers); nullptr when the catalogue has none.
  Node* CreateAirborneLayer(Scene& scene, Node* parent) const;
  // The loading screen builds the pool and shows its progress.
  static void ConnectLoadingScreen(LoadController& loading, CreatePoolTerrains& pool);

  std::vector<Node*> templates;  // segment templates, in file order
  std::vector<CatalogueScene> scenes;
  Node* trackTemplate = nullptr;
  Node* airborneTemplate = nullptr;
  HeroReach reach;
  std::string mainFile;                       // <contentDir>/catalogue/catalogue.json
  std::map<const Node*, std::string> fileOf;  // the file each template was read from
};

}  // namespace dashra
