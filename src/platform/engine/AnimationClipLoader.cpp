/*
 * Reads animation clips from JSON and adds the valid ones to the asset library. LoadFile parses
 * the file and hands it to LoadJson, which has ReadClip check and build each clip. Problems are
 * collected as texts naming file, clip and field, so one pass can report many of them. A clip with
 * any error is left out, while the others still load, so a result can hold both loaded names and
 * errors.
 */
#include "platform/engine/AnimationClipLoader.hpp"

#include <cmath>
#include <memory>
#include <set>

#include "platform/engine/AnimationClip.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/PrefabReader.hpp"

namespace dashra {

namespace {

using Json = nlohmann::json;

constexpr float kMaxLength = 600;  // seconds; longer clips are certainly a mistake

// Error collector for one clip. It refers to the caller's file name and error list, which must
// outlive it. Once ok is false the clip is lost, but reading goes on to find further errors.
struct ClipReader {
  const std::string& file;
  std::string clip;
  std::vector<std::string>& errors;
  bool ok = true;

  void Error(const std::string& field, const std::string& what) {
    errors.push_back(file + ": clip '" + clip + "': field '" + field + "': " + what);
    ok = false;
  }

  // Keys: [[time, x, y, z], ...], times within [0, length] and not decreasing.
  template <class Key, class Make>
  void Keys(const Json& list, const std::string& field, float length, std::vector<Key>& out, Make make) {
    if (!list.is_array() || list.empty()) {
      Error(field, "expected a non-empty list of keys [time, x, y, z]");
      return;
    }
    // Below every accepted time, so a first key at 0 passes the order check.
    float last = -1;
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& k = list[i];
      std::string where = field + "[" + std::to_string(i) + "]";
      float f[4];
      if (!PrefabReader::Numbers(k, 4, f)) {
        Error(where, "expected [time, x, y, z] of four finite numbers");
        return;
      }
      float t = f[0];
      // The small margin accepts a last key that rounding put just past the end, such as 1.00005
      // in a clip of length 1.
      if (t < 0 || t > length + 1e-4f) {
        Error(where, "time " + std::to_string(t) + " lies outside the clip (0 to its length)");
        return;
      }
      // Equal times are accepted, which allows a sudden change of value.
      if (t < last) {
        Error(where, "times must not decrease");
        return;
      }
      last = t;
      // Keys read before a faulty one stay in the list; that does no harm, since the error
      // discards the whole clip.
      out.push_back(make(t, Vector3{f[1], f[2], f[3]}));
    }
  }
};

std::shared_ptr<AnimationClip> ReadClip(const Json& j, size_t index, const std::string& file,
                                        std::vector<std::string>& errors) {
  std::string name = JsonFiles::TextField(j, "name");
  // A nameless clip is reported by its position counted from 0, so the third one is "#2".
  ClipReader r{file, name.empty() ? "#" + std::to_string(index) : name, errors};
  if (!j.is_object()) {
    r.Error("(clip)", "a clip must be an object");
    return nullptr;
  }
  static const std::set<std::string> known = {"name", "length", "wrap", "tracks"};
  for (auto& [key, value] : j.items())
    if (!known.count(key)) r.Error(key, "unknown field");
  if (name.empty()) r.Error("name", "every clip needs a name");

  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  float length = 0;
  // After a bad length the clip keeps its default of 1 second, and the key times below are checked
  // against that.
  if (!j.contains("length") || !PrefabReader::Number(j["length"], length) || length <= 0 ||
      length > kMaxLength)
    r.Error("length", "expected seconds above 0 and at most 600");
  else
    clip->length = length;
  if (j.contains("wrap")) {
    const Json& w = j["wrap"];
    // A value that is not text becomes empty and so ends in the same error as an unknown mode.
    // Without the field the clip plays once.
    std::string mode = w.is_string() ? w.get<std::string>() : "";
    if (mode == "once")
      clip->wrapMode = WrapMode::once;
    else if (mode == "loop")
      clip->wrapMode = WrapMode::loop;
    else if (mode == "pingPong")
      clip->wrapMode = WrapMode::pingPong;
    else if (mode == "clampForever")
      clip->wrapMode = WrapMode::clampForever;
    else
      r.Error("wrap", "expected one of: once, loop, pingPong, clampForever");
  }
  // A missing list ends the reading, but an empty one is accepted and gives a clip that moves
  // nothing.
  if (!j.contains("tracks") || !j["tracks"].is_array()) {
    r.Error("tracks", "expected a list of bone tracks");
    return nullptr;
  }
  std::set<std::string> bones;
  const Json& tracks = j["tracks"];
  for (size_t t = 0; t < tracks.size(); ++t) {
    const Json& tj = tracks[t];
    std::string field = "tracks[" + std::to_string(t) + "]";
    if (!tj.is_object()) {
      r.Error(field, "a track must be an object");
      // Goes on with the next track, so errors in later tracks are reported too.
      continue;
    }
    // Opacity keys have no field here: "alpha" in a file is reported as unknown, and alphas stays
    // empty.
    BoneTrack track;
    for (auto& [key, value] : tj.items())
      if (key != "bone" && key != "rotation" && key != "position" && key != "scale")
        r.Error(field + "." + key, "unknown field");
    if (!tj.contains("bone") || !tj["bone"].is_string()) {
      r.Error(field + ".bone", "expected the name of a bone (\"\" for the node playing the clip)");
      continue;
    }
    track.bone = tj["bone"].get<std::string>();
    // Apply runs the tracks in order, so a second track for a bone would overwrite the channels it
    // shares with the first.
    if (!bones.insert(track.bone).second)
      r.Error(field + ".bone", "bone '" + track.bone + "' has two tracks");
    if (tj.contains("rotation"))
      r.Keys(tj["rotation"], field + ".rotation", clip->length, track.rotations,
             [](float time, Vector3 euler) {
               // Files give Euler angles; they are converted once here because sampling blends
               // quaternions.
               return RotationKey{time, Quaternion::Euler(euler)};
             });
    if (tj.contains("position"))
      r.Keys(tj["position"], field + ".position", clip->length, track.positions, [](float time, Vector3 v) {
        return PositionKey{time, v};
      });
    if (tj.contains("scale"))
      r.Keys(tj["scale"], field + ".scale", clip->length, track.scales, [](float time, Vector3 v) {
        return PositionKey{time, v};
      });
    // Reported only while the clip has no other error, because a rejected key list can also leave
    // the track empty and has its own message.
    if (track.rotations.empty() && track.positions.empty() && track.scales.empty() && r.ok)
      r.Error(field, "a track needs rotation, position or scale keys");
    clip->tracks.push_back(std::move(track));
  }
  return r.ok ? clip : nullptr;
}

}  // namespace

ClipLoadResult AnimationClipLoader::LoadFile(const std::string& path, AssetLibrary& library) {
  ClipLoadResult result;
  std::optional<Json> json = JsonFiles::Read(path, result.errors);
  return json ? LoadJson(*json, path, library) : result;
}

ClipLoadResult AnimationClipLoader::LoadJson(const Json& json, const std::string& file,
                                             AssetLibrary& library) {
  ClipLoadResult result;
  if (!json.is_object() || !json.contains("clips")) {
    result.errors.push_back(file + ": expected an object with a list \"clips\"");
    return result;
  }
  const Json& clips = json["clips"];
  if (!clips.is_array()) {
    result.errors.push_back(file + ": 'clips' must be a list");
    return result;
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < clips.size(); ++i) {
    std::shared_ptr<AnimationClip> clip = ReadClip(clips[i], i, file, result.errors);
    // A rejected clip does not reserve its name, so a later valid clip in the same file can still
    // use it.
    if (!clip) continue;
    // Names must be unique within the file and across the library. The first clip with a name
    // stays and later ones are refused, so loading the same file twice adds nothing the second
    // time.
    if (!seen.insert(clip->name).second || library.Clip(clip->name)) {
      result.errors.push_back(file + ": clip '" + clip->name + "': field 'name': another clip has this name");
      continue;
    }
    library.AddClip(clip);
    result.loaded.push_back(clip->name);
  }
  return result;
}

}  // namespace dashra
