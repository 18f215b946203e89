// The terrain catalogue (content/catalogue/: catalogue.json and the segment, prefab, track and
// airborne files it names), given as a folder (see InputFolder), loaded and checked as at
// start-up with the real content's assets and models.

#include "FuzzInput.hpp"
#include "GameAssets.hpp"
#include "world/CatalogueValidator.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dashra::fuzz::InputFolder folder;
  const dashra::GameContent& content = dashra::fuzz::RealContent();
  const std::string& dir = folder.Write(dashra::fuzz::Text(data, size));
  dashra::Scene scene;
  dashra::Catalogue catalogue;
  std::vector<std::string> errors;
  if (catalogue.Load(scene, content.registry, &content.assets, dir, errors))
    dashra::CatalogueValidator::CheckLoaded(catalogue, dir, content.models);
  return 0;
}
