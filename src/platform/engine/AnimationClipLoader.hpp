#pragma once
// Reads animation clips from content JSON into an AssetLibrary, by name. A file's top-level list
// "clips" holds the clips; other top-level keys (model recipes) are left to their own readers.
// The format is documented in content/models/README-clips.md.
//
// A clip with any error is left out and the rest of the file loads; every message names the file,
// the clip and the field ("content/models/hero001.json: clip 'hero001Run': field
// 'tracks[2].rotation[1]': times must not decrease").

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dashra {

class AssetLibrary;

struct ClipLoadResult {
  std::vector<std::string> loaded;  // names of the clips added, in file order
  std::vector<std::string> errors;
  bool Ok() const { return errors.empty(); }
};

class AnimationClipLoader {
 public:
  static ClipLoadResult LoadFile(const std::string& path, AssetLibrary& library);
  static ClipLoadResult LoadJson(const nlohmann::json& json, const std::string& fileLabel,
                                 AssetLibrary& library);
};

}  // namespace dashra
