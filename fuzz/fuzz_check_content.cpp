// A whole content folder (see InputFolder) through --check-content's code path: texts, models and
// clips, sounds, the UI manifest, animators and layouts, prefabs and the catalogue, then the
// catalogue's checks.

#include "FuzzInput.hpp"
#include "app/GameContent.hpp"
#include "platform/engine/Scene.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dashra::fuzz::InputFolder folder;
  const std::string& dir = folder.Write(dashra::fuzz::Text(data, size));
  dashra::Scene scene;
  dashra::GameContent content;
  std::vector<std::string> problems;
  content.Load(scene, dir, problems);
  return 0;
}
