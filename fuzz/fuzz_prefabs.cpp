// A prefab file (content/prefabs/*.json) or a screen layout (content/ui/*.json, the same format)
// through the prefab loader, with the game's component types and the real content's assets.

#include "FuzzInput.hpp"
#include "GameAssets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dashra::fuzz::InputFile file;
  const dashra::GameContent& content = dashra::fuzz::RealContent();
  dashra::Scene scene;
  dashra::PrefabLoader loader(scene, content.registry, &content.assets);
  loader.LoadFile(file.Write(dashra::fuzz::Text(data, size)));
  return 0;
}
