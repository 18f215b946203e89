// config.json through the settings loader: any file gives problems and defaults, never a crash.

#include <cmath>

#include "FuzzInput.hpp"
#include "platform/services/Settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dashra::fuzz::InputFile file;
  dashra::Settings settings;
  settings.LoadFile(file.Write(dashra::fuzz::Text(data, size)));
  for (const dashra::Settings::Definition& d : dashra::Settings::Known())
    if (d.type == dashra::Settings::Type::number && !std::isfinite(settings.GetNumber(d.name))) std::abort();
  return 0;
}
