/*
 * Reads the content folder into models, assets, prefab templates and the track's catalogue, then
 * checks that they fit together. Load works from what stands alone to what depends on it: texts,
 * models with their clips, sounds, animator controllers, prefabs and layouts, then the lists that
 * name prefabs, and last the catalogue, judged by the measured moves of the hero. A problem seldom
 * stops the work: it is added to one shared list of errors, so a single run can report many, and
 * Load succeeds only if that list has not grown.
 */
#include "app/GameContent.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/GameTemplates.hpp"
#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "hero/HeroComponentTypes.hpp"
#include "hero/HeroReachProbe.hpp"
#include "hero/PowerUpComponentTypes.hpp"
#include "platform/engine/AnimationClipLoader.hpp"
#include "platform/engine/AnimatorControllerLoader.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PrefabReader.hpp"
#include "platform/engine/SoundLibrary.hpp"
#include "progression/ListCharacterUse.hpp"
#include "progression/ListMissionsChallenge.hpp"
#include "progression/ProgressionComponentTypes.hpp"
#include "screens/AllLanguages.hpp"
#include "world/CatalogueValidator.hpp"
#include "world/EnvironmentComponentTypes.hpp"
#include "world/FollowComponentTypes.hpp"
#include "world/WorldComponentTypes.hpp"

namespace dashra {

namespace {

void Append(std::vector<std::string>& errors, const std::vector<std::string>& more) {
  errors.insert(errors.end(), more.begin(), more.end());
}

bool Near(float a, float b) {
  // An absolute tolerance for measured floats: 0.35 and 0.35005 count as equal, 0.35 and 0.3502 do
  // not. A NaN is near nothing, so it counts as a difference.
  return std::fabs(a - b) <= 1e-4f;
}

// A character of the cast measured against the one the track was judged by.
void CheckMovesAlike(const Node& hero, const HeroReach& judged, const std::string& contentDir,
                     std::vector<std::string>& errors) {
  const std::string where = contentDir + "/prefabs: " + hero.name;
  HeroReach reach;
  // Without a measurement there is nothing to compare, and `errors` has been handed to Measure for
  // the reason.
  if (!HeroReachProbe::Measure(hero, Modules::maxSpeedGame, where, reach, errors)) return;
  bool alike = Near(reach.laneChangeSeconds, judged.laneChangeSeconds) &&
               Near(reach.rollSeconds, judged.rollSeconds) && Near(reach.heroHeight, judged.heroHeight) &&
               Near(reach.rollHeight, judged.rollHeight) && Near(reach.heroHalfWidth, judged.heroHalfWidth) &&
               reach.jumpFeet.size() == judged.jumpFeet.size();
  // The sizes were compared above, so once `alike` holds, the index is valid in both lists. The
  // loop ends at the first difference, and a character gets one error however many of its moves
  // differ.
  for (size_t i = 0; alike && i < reach.jumpFeet.size(); ++i)
    alike = Near(reach.jumpFeet[i], judged.jumpFeet[i]);
  if (!alike)
    errors.push_back(where + ": jumps, changes lane, rolls or is sized unlike " + GameTemplates::hero +
                     ", for whom the track is checked; a character of the cast must move as it does");
}

}  // namespace

// Begins with the default registry and lets each group of game components add its own types; a new
// group needs its call here to be part of the result.
ComponentRegistry GameContent::MakeRegistry() {
  ComponentRegistry registry = ComponentRegistry::Default();
  GameLayers::Register(registry);
  RegisterHeroComponents(registry);
  RegisterPowerUpComponents(registry);
  RegisterFollowComponents(registry);
  RegisterWorldComponents(registry);
  RegisterEnvironmentComponents(registry);
  RegisterProgressionComponents(registry);
  return registry;
}

Node* GameContent::Template(const std::string& name) const {
  // Null until Load has created the prefab loader, so callers test the result before using it.
  return prefabs ? prefabs->Template(name) : nullptr;
}

bool GameContent::Load(Scene& scene, const std::string& contentDir, std::vector<std::string>& errors) {
  // The caller's list may already hold errors; only those added from here on count against this
  // load.
  const size_t before = errors.size();
  AllLanguages::Load(contentDir + "/text/texts.json", errors);
  // Clips live beside the models they move: each file is read once for both.
  std::vector<std::string> files;
  JsonFiles::InFolder(contentDir + "/models", files, errors);
  for (const std::string& file : files) {
    std::optional<nlohmann::json> json = JsonFiles::Read(file, errors);
    // A file that could not be read is passed over and the rest still load, so their problems are
    // reported too.
    if (!json) continue;
    models.LoadJson(*json, file, errors);
    // Clips are optional: a file without that key never reaches the clip loader.
    if (json->is_object() && json->contains("clips"))
      Append(errors, AnimationClipLoader::LoadJson(*json, file, assets).errors);
  }
  SoundLibrary::LoadDirectory(contentDir + "/sounds", assets, errors);

  // The UI's order of files comes from its manifest: layouts use templates of earlier files.
  const std::string ui = contentDir + "/ui";
  const std::string manifestFile = ui + "/manifest.json";
  std::vector<std::string> controllerFiles, layoutFiles;
  // If the manifest cannot be read, both lists stay empty and the loops over them below do
  // nothing.
  if (std::optional<nlohmann::json> manifest = JsonFiles::Read(manifestFile, errors)) {
    PrefabReader r(*manifest, manifestFile, "manifest", errors);
    if (!manifest->is_object())
      r.Error("(top)", "expected an object with 'controllers', 'layouts' and 'page'");
    r.Field("controllers", controllerFiles);
    r.Field("layouts", layoutFiles);
    r.Field("page", pageTemplate);
    r.Finish();
    // Reports an empty entry once per list. The loading loops below skip such entries, as the path
    // would otherwise be the ui folder itself.
    auto noEmptyEntry = [&](const char* field, const std::vector<std::string>& list) {
      if (std::find(list.begin(), list.end(), "") != list.end())
        r.Error(field, "an empty entry names no file");
    };
    noEmptyEntry("controllers", controllerFiles);
    noEmptyEntry("layouts", layoutFiles);
  }
  // Controllers load after the clips and before the prefabs; all of them share the same `assets`.
  AnimatorControllerLoader controllers(assets);
  for (const std::string& file : controllerFiles)
    if (!file.empty()) Append(errors, controllers.LoadFile(ui + "/" + file).errors);

  // From here on Template() can find something. The prefabs folder goes in before the layouts,
  // which may build on its templates.
  prefabs = std::make_unique<PrefabLoader>(scene, registry, &assets);
  JsonFiles::InFolder(contentDir + "/prefabs", files, errors);
  for (const std::string& file : files) Append(errors, prefabs->LoadFile(file).errors);
  for (const std::string& file : layoutFiles)
    if (!file.empty()) Append(errors, prefabs->LoadFile(ui + "/" + file).errors);
  // Templates are looked for only now, after the last prefab and layout file, because any of those
  // files may supply them.
  if (!prefabs->Template(pageTemplate)) errors.push_back(ui + ": no layout named '" + pageTemplate + "'");
  for (const GameTemplates::Required& t : GameTemplates::all)
    if (!prefabs->Template(t.name))
      errors.push_back(contentDir + "/" + t.folder + ": no template named '" + t.name + "' (" + t.what + ")");
  // The member is set only when the template exists, carries the component and resolves; otherwise
  // it keeps its earlier value. The local `cast` hides the member, hence `this->cast`. Resolving
  // looks names up in `prefabs`, so it has to follow the loading above.
  if (Node* list = Template(GameTemplates::cast))
    if (auto* cast = list->GetComponent<ListCharacterUse>();
        cast && cast->Resolve(*prefabs, contentDir + "/prefabs: " + GameTemplates::cast, errors))
      this->cast = cast;
  // Same pattern as the cast, with the same need for loaded prefabs.
  if (Node* list = Template(GameTemplates::dailyItems))
    if (auto* items = list->GetComponent<ListMissionsChallenge>();
        items && items->Resolve(*prefabs, contentDir + "/prefabs: " + GameTemplates::dailyItems, errors))
      dailyItems = items;

  // A catalogue that loads but breaks the track's rules (unknown codes, unfair rows, ...) is refused.
  // The track is judged by what this hero does at the highest game speed.
  if (catalogue.Load(scene, registry, &assets, contentDir, errors)) {
    // Stays false when the hero's template is absent or cannot be measured. The checks below are
    // then skipped, as they would judge by a reach that was never filled in.
    bool measured = false;
    if (Node* hero = Template(GameTemplates::hero))
      measured = HeroReachProbe::Measure(*hero, Modules::maxSpeedGame, contentDir + "/prefabs: " + hero->name,
                                         catalogue.reach, errors);
    // Measure has just written `catalogue.reach`, so the catalogue carries its own yardstick into
    // this check. The cast is compared with that same reach, leaving out the hero it was taken
    // from.
    if (measured) Append(errors, CatalogueValidator::CheckLoaded(catalogue, contentDir, models));
    // Every character the player may choose runs the same track: it must move as the judged one.
    if (measured && cast)
      for (Node* other : cast->listHeroUse)
        if (other != Template(GameTemplates::hero))
          CheckMovesAlike(*other, catalogue.reach, contentDir, errors);
  }
  // With two errors on entry, two on return means success and three means failure. What did load
  // stays in place either way.
  return errors.size() == before;
}

}  // namespace dashra
