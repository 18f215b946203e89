#pragma once
// Reads animator controllers (the state machines that boxes, pages and effects share) from content
// JSON into an AssetLibrary. content/ui/README.md describes the format; in short:
//
//   { "controllers": [ {
//       "name": "Box", "defaultState": "Idle",
//       "states": [ { "name": "Open", "length": 0.25, "loop": false,
//                     "events": [ { "time": 0, "name": "PlayAudioShow" } ],
//                     "tracks": [ { "node": "Body", "scale": [[0, 0.6], [0.25, 1]] },
//                                 { "alpha": [[0, 0], [0.12, 1]] } ] } ],
//       "transitions": [ { "from": "*", "trigger": "TriOpen", "to": "Open" },
//                        { "from": "Open", "to": "Shown" } ] } ] }
//
// A state's clip is given inline ("tracks") or by the name of a clip already in the library
// ("clip"). A track animates the animator's own node ("node" absent or "") or the first
// descendant with that name; its keys are [time, value] pairs: "position" 2 or 3 numbers,
// "scale" one number (uniform) or 3, "rotation" one number (degrees about z) or 3 Euler degrees,
// "alpha" a number 0..1 for a CanvasGroup on that node. An inline clip is also added to the library
// as "<controller>/<state>".
//
// Every problem is reported as "<file>: <controller>[/<part>]: field '<name>': <what>"; a file with
// any problem adds nothing to the library.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AnimatorController.hpp"

namespace dashra {

class AssetLibrary;

struct AnimatorControllerLoadResult {
  std::vector<AnimatorControllerPtr> controllers;
  std::vector<std::string> errors;
  bool Ok() const { return errors.empty(); }
};

class AnimatorControllerLoader {
 public:
  explicit AnimatorControllerLoader(AssetLibrary& assets) : assets_(assets) {}

  AnimatorControllerLoadResult LoadFile(const std::string& path);
  AnimatorControllerLoadResult LoadJson(const nlohmann::json& json, const std::string& fileLabel);

 private:
  AssetLibrary& assets_;
};

}  // namespace dashra
