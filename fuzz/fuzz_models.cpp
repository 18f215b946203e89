// A model file (content/models/*.json) read as the game reads it: its models, and its animation
// clips when it has any.

#include "FuzzInput.hpp"
#include "platform/engine/AnimationClipLoader.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/ModelLibrary.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dashra::fuzz::InputFile file;
  const std::string& path = file.Write(dashra::fuzz::Text(data, size));
  std::vector<std::string> errors;
  std::optional<nlohmann::json> json = dashra::JsonFiles::Read(path, errors);
  if (!json) return 0;
  dashra::ModelLibrary models;
  dashra::AssetLibrary assets;
  models.LoadJson(*json, path, errors);
  if (json->is_object() && json->contains("clips"))
    dashra::AnimationClipLoader::LoadJson(*json, path, assets);
  return 0;
}
