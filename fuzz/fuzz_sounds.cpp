// A sound file (content/sounds/*.json): its recipes read and synthesised as at start-up.

#include "FuzzInput.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/SoundLibrary.hpp"

// Passes the input through a file, JSON parsing and sound loading into a fresh asset library. Text
// that is not JSON ends the run early; reported errors are ignored, so only a crash fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dashra::fuzz::InputFile file;
  const std::string& path = file.Write(dashra::fuzz::Text(data, size));
  std::vector<std::string> errors;
  std::optional<nlohmann::json> json = dashra::JsonFiles::Read(path, errors);
  if (!json) return 0;
  dashra::AssetLibrary assets;
  dashra::SoundLibrary::LoadJson(*json, path, assets, errors);
  return 0;
}
