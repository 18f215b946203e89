/*
 * Resolves clip names from content into clips of the reader's asset library, reporting names it
 * cannot find.
 */
#pragma once
// Reading clip references of content fields: a clip by name, or a list of names.

#include <string>
#include <vector>

#include "platform/engine/AnimationClip.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/PrefabReader.hpp"

namespace dashra {

inline void ClipField(PrefabReader& r, const char* name, ClipPtr& out) {
  std::string clipName;
  r.Field(name, clipName);
  // An empty name is no error and leaves out as it was; an unknown one sets it to null.
  if (clipName.empty()) return;
  out = r.Assets() ? r.Assets()->Clip(clipName) : nullptr;
  if (!out) r.Error(name, "no animation clip named '" + clipName + "'");
}

inline void ClipListField(PrefabReader& r, const char* name, std::vector<ClipPtr>& out) {
  std::vector<std::string> names;
  r.Field(name, names);
  for (const std::string& clipName : names) {
    // Unknown names are reported and skipped, so the list can end up shorter than the content's.
    ClipPtr clip = r.Assets() ? r.Assets()->Clip(clipName) : nullptr;
    if (!clip)
      r.Error(name, "no animation clip named '" + clipName + "'");
    else
      out.push_back(clip);
  }
}

}  // namespace dashra
