// The animator controllers (content/ui/animators.json) through their loader.

#include "FuzzInput.hpp"
#include "platform/engine/AnimatorControllerLoader.hpp"
#include "platform/engine/AssetLibrary.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dashra::fuzz::InputFile file;
  // The library is new for each input, so nothing one input loads into it reaches the next; only
  // the in-memory file stays.
  dashra::AssetLibrary assets;
  dashra::AnimatorControllerLoader(assets).LoadFile(file.Write(dashra::fuzz::Text(data, size)));
  return 0;
}
