#pragma once
// The window's size and fullscreen state, remembered between launches in the profile folder
// (window.json: {"width": 540, "height": 960, "fullscreen": false}). Sizes are window units of the
// window when not fullscreen. A file that is missing, not JSON, too large, or holds a value of the
// wrong type or a side outside the command line's screen sides gives the defaults (logged when
// present but unusable); --size on the command line wins over it.

#include <string>

namespace dashra {

struct WindowMemory {
  int width = 540;
  int height = 960;
  bool fullscreen = false;

  static WindowMemory Load(const std::string& path, const WindowMemory& defaults);
  // Replaces the file atomically; false (logged) when it cannot be written.
  bool Save(const std::string& path) const;
};

}  // namespace dashra
