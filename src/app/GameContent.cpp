#include "app/GameContent.hpp"

#include <nlohmann/json.hpp>

#include "core/GameLayers.hpp"
#include "hero/HeroComponentTypes.hpp"
#include "hero/PowerUpComponentTypes.hpp"
#include "platform/engine/AnimationClipLoader.hpp"
#include "platform/engine/AnimatorControllerLoader.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/SoundLibrary.hpp"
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

}  // namespace

ComponentRegistry GameContent::MakeRegistry() {
  ComponentRegistry registry = ComponentRegistry::Default();
  GameLayers::Register(registry);
  RegisterHeroComponents(registry);
  RegisterPowerUpComponents(registry);
  RegisterFollowComponents(registry);
  RegisterWorldComponents(registry);
  RegisterEnvironmentComponents(registry);
  return registry;
}

Node* GameContent::Template(const std::string& name) const { return prefabs ? prefabs->Template(name) : nullptr; }

bool GameContent::Load(Scene& scene, const std::string& contentDir, std::vector<std::string>& errors) {
  const size_t before = errors.size();
  AllLanguages::Load(contentDir + "/text/texts.json", errors);
  // Clips live beside the models they move: each file is read once for both.
  std::vector<std::string> files;
  JsonFiles::InFolder(contentDir + "/models", files, errors);
  for (const std::string& file : files) {
    std::optional<nlohmann::json> json = JsonFiles::Read(file, errors);
    if (!json) continue;
    models.LoadJson(*json, file, errors);
    if (json->is_object() && json->contains("clips")) Append(errors, AnimationClipLoader::LoadJson(*json, file, assets).errors);
  }
  SoundLibrary::LoadDirectory(contentDir + "/sounds", assets, errors);

  // The UI's order of files comes from its manifest: layouts use templates of earlier files.
  const std::string ui = contentDir + "/ui";
  std::optional<nlohmann::json> manifestFile = JsonFiles::Read(ui + "/manifest.json", errors);
  if (!manifestFile) return false;
  const nlohmann::json& manifest = *manifestFile;
  if (!manifest.is_object()) {
    errors.push_back(ui + "/manifest.json: not a JSON object");
    return false;
  }
  AnimatorControllerLoader controllers(assets);
  for (const auto& file : manifest.value("controllers", nlohmann::json::array()))
    if (file.is_string()) Append(errors, controllers.LoadFile(ui + "/" + file.get<std::string>()).errors);
  pageTemplate = manifest.value("page", pageTemplate);

  prefabs = std::make_unique<PrefabLoader>(scene, registry, &assets);
  JsonFiles::InFolder(contentDir + "/prefabs", files, errors);
  for (const std::string& file : files) Append(errors, prefabs->LoadFile(file).errors);
  for (const auto& file : manifest.value("layouts", nlohmann::json::array()))
    if (file.is_string()) Append(errors, prefabs->LoadFile(ui + "/" + file.get<std::string>()).errors);
  if (!prefabs->Template(pageTemplate)) errors.push_back(ui + ": no layout named '" + pageTemplate + "'");

  // A catalogue that loads but breaks the track's rules (unknown codes, unfair rows, ...) is refused.
  if (catalogue.Load(scene, registry, &assets, contentDir, errors))
    Append(errors, CatalogueValidator::CheckLoaded(catalogue, contentDir, models));
  return errors.size() == before;
}

}  // namespace dashra
