/*
 * Reads the catalogue's JSON, loads the prefab files it names, and builds the terrain pool, the
 * track and the airborne layer from them. Load comes first, since the Create functions work from
 * the templates and scenes it stores. A scene's index in that list ties pool and track together:
 * the pool's code lists follow the same order that the track's normal and bonus indices count in.
 * Problems are gathered in the caller's error list; only an unreadable or non-object document ends
 * the load early.
 */
#include "world/Catalogue.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "platform/engine/PrefabReader.hpp"
#include "platform/engine/Scene.hpp"
#include "progression/LoadController.hpp"
#include "world/CreatePoolTerrains.hpp"
#include "world/TerrainController.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

namespace {

using Json = nlohmann::json;

bool ReadFileList(PrefabReader& r, const char* name, std::vector<std::string>& out) {
  r.Field(name, out);
  return true;
}

// The allowances only: the hero's motion is measured from its prefab (HeroReachProbe).
void ReadReach(PrefabReader& r, HeroReach& reach) {
  r.Field("stepHeight", reach.stepHeight, 0.0f, 5.0f);
  r.Field("reactionSeconds", reach.reactionSeconds, 0.0f, 5.0f);
  r.Finish();
}

}  // namespace

bool Catalogue::Load(Scene& scene, const ComponentRegistry& registry, const AssetLibrary* assets,
                     const std::string& contentDir, std::vector<std::string>& errors) {
  // The caller's list may already hold errors, so success is judged by growth: with 2 on entry,
  // the result is true only if there are still 2 at the end.
  size_t before = errors.size();
  std::string folder = contentDir + "/catalogue/";
  mainFile = folder + "catalogue.json";
  std::optional<Json> document = JsonFiles::Read(mainFile, errors);
  if (!document) return false;
  const Json& json = *document;
  if (!json.is_object()) {
    errors.push_back(mainFile + ": not a JSON object");
    return false;
  }
  PrefabReader r(json, mainFile, "catalogue", errors, assets);
  std::vector<std::string> prefabFiles, segmentFiles;
  std::string trackFile, airborneFile;
  ReadFileList(r, "prefabs", prefabFiles);
  ReadFileList(r, "segments", segmentFiles);
  r.Field("track", trackFile);
  r.Field("airborne", airborneFile);
  // Optional: without this entry, reach keeps the values it had.
  if (const Json* reachJson = r.Raw("heroReach")) {
    PrefabReader rr(*reachJson, mainFile, "heroReach", errors, assets);
    ReadReach(rr, reach);
  }
  if (const Json* list = r.Raw("scenes")) {
    if (!list->is_array()) {
      r.Error("scenes", "expected a list of scenes");
    } else {
      for (size_t i = 0; i < list->size(); ++i) {
        const Json& sj = (*list)[i];
        CatalogueScene entry;
        PrefabReader sr(sj, mainFile, "scenes[" + std::to_string(i) + "]", errors, assets);
        sr.Field("name", entry.name);
        std::string kind = "normal";
        sr.Field("kind", kind);
        if (kind != "normal" && kind != "bonus") sr.Error("kind", "expected \"normal\" or \"bonus\"");
        // An unknown kind has been reported by now and counts as not bonus.
        entry.bonus = kind == "bonus";
        sr.Field("codes", entry.codes);
        sr.Finish();
        if (entry.name.empty()) sr.Error("name", "every scene needs a name");
        // Stored even after an error, so later scenes keep the index of their place in the file.
        scenes.push_back(std::move(entry));
      }
    }
  } else {
    r.Error("scenes", "the catalogue needs its scenes");
  }
  r.Finish();

  PrefabLoader loader(scene, registry, assets);
  auto load = [&](const std::string& relative) -> std::vector<Node*> {
    std::string path = folder + relative;
    PrefabLoadResult result = loader.LoadFile(path);
    // Errors don't discard the roots that did load, so one run can report problems from several
    // files.
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    for (Node* root : result.roots) fileOf[root] = path;
    return result.roots;
  };
  for (const auto& file : prefabFiles) load(file);
  for (const auto& file : segmentFiles) {
    for (Node* root : load(file)) {
      // A rejected root stays out of templates, and so out of the pool, but keeps its entry in
      // fileOf.
      if (!root->GetComponent<TerrainInformation>()) {
        errors.push_back(folder + file + ": " + root->name +
                         ": a segment template needs a TerrainInformation");
        continue;
      }
      templates.push_back(root);
    }
  }
  if (!trackFile.empty()) {
    auto roots = load(trackFile);
    if (!roots.empty()) {
      // Only the first root counts. It is kept even without a TerrainController, which CreateTrack
      // then adds to the instance.
      trackTemplate = roots.front();
      if (!trackTemplate->GetComponent<TerrainController>())
        errors.push_back(folder + trackFile + ": " + trackTemplate->name + ": needs a TerrainController");
    }
  } else {
    errors.push_back(mainFile + ": catalogue: field 'track': the track's tuning file is missing");
  }
  // The airborne layer is optional: an empty name is no error, and CreateAirborneLayer then
  // returns null.
  if (!airborneFile.empty()) {
    auto roots = load(airborneFile);
    if (!roots.empty()) airborneTemplate = roots.front();
  }
  return errors.size() == before;
}

CreatePoolTerrains* Catalogue::CreatePool(Scene& scene, Node* parent) const {
  Node* node = scene.CreateNode("PoolTerrains", parent);
  auto* pool = node->AddComponent<CreatePoolTerrains>();
  pool->listTypeTerrain = templates;
  // Keeps the order of scenes, because CreateTrack numbers them by it.
  for (const auto& entry : scenes) pool->listSceneTerrain.emplace_back(entry.codes);
  return pool;
}

TerrainController* Catalogue::CreateTrack(Scene& scene, Node* parent) const {
  Node* node = trackTemplate ? scene.Instantiate(*trackTemplate, parent) : scene.CreateNode("Track", parent);
  auto* track = node->GetComponent<TerrainController>();
  if (!track) track = node->AddComponent<TerrainController>();
  // Indices carried over from the track template are dropped first. Scenes of kind normal, bonus,
  // normal then give {0, 2} for normal and {1} for bonus.
  track->listIndexScenesNormal.clear();
  track->listIndexScenesBonus.clear();
  for (size_t i = 0; i < scenes.size(); ++i)
    (scenes[i].bonus ? track->listIndexScenesBonus : track->listIndexScenesNormal)
        .push_back(static_cast<int>(i));
  return track;
}

Node* Catalogue::CreateAirborneLayer(Scene& scene, Node* parent) const {
  return airborneTemplate ? scene.Instantiate(*airborneTemplate, parent) : nullptr;
}

// Nothing is built here: CallStart runs when the loading screen invokes startBuildPool. Both
// callbacks hold a plain pointer, so the pool must outlive their use.
void Catalogue::ConnectLoadingScreen(LoadController& loading, CreatePoolTerrains& pool) {
  CreatePoolTerrains* target = &pool;
  loading.poolTerrains = pool.NodePtr();
  loading.startBuildPool = [target] { target->CallStart(); };
  loading.poolCompletion = [target] { return target->GetPercent(); };
}

}  // namespace dashra
