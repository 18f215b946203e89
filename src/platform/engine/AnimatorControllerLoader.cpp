/*
 * Turns controller JSON into shared state machine definitions, reading the whole file before
 * storing anything. LoadFile parses the file and hands it to LoadJson, which gives each list entry
 * to a ControllerReader. That reads the states before the default state and transitions are
 * checked, because those checks look names up among the states already read. All steps append to
 * one error list, and its growth decides whether a controller is returned. Inline clips and
 * controllers go into the library only if the list is still empty at the end.
 */
#include "platform/engine/AnimatorControllerLoader.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/PrefabReader.hpp"

namespace dashra {

namespace {

using Json = nlohmann::json;

// Longest state or clip the content may ask for, in seconds.
constexpr float kMaxLength = 3600;

// Formats a number for messages without trailing zeros: 0.25 is first written "0.250000" and
// becomes "0.25", while 100 becomes "100." and then "100". The decimal point stops the stripping,
// so zeros before it are kept.
std::string Number(float value) {
  std::string s = std::to_string(value);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

enum class KeyKind { position, scale, rotation, alpha };

// Reads one key value; false when its shape does not fit the kind.
bool ReadKeyValue(const Json& v, KeyKind kind, Vector3& vector, float& scalar) {
  float f[3] = {0, 0, 0};
  switch (kind) {
    case KeyKind::position:
      if (PrefabReader::Numbers(v, 3, f) || PrefabReader::Numbers(v, 2, f)) {
        vector = {f[0], f[1], f[2]};
        return true;
      }
      return false;
    case KeyKind::scale:
    case KeyKind::rotation:
      if (float s; PrefabReader::Number(v, s)) {
        // One number s scales all axes alike or turns about z only: 0.6 gives (0.6, 0.6, 0.6) as a
        // scale, 90 gives (0, 0, 90) as a rotation.
        vector = kind == KeyKind::scale ? Vector3{s, s, s} : Vector3{0, 0, s};
        return true;
      }
      if (PrefabReader::Numbers(v, 3, f)) {
        vector = {f[0], f[1], f[2]};
        return true;
      }
      return false;
    case KeyKind::alpha:
      return PrefabReader::Number(v, scalar) && scalar >= 0 && scalar <= 1;
  }
  return false;
}

// Describes the accepted key form for error messages; it has to be kept in step with the shapes
// ReadKeyValue takes.
const char* ShapeOf(KeyKind kind) {
  switch (kind) {
    case KeyKind::position:
      return "[time, [x, y]] or [time, [x, y, z]]";
    case KeyKind::scale:
      return "[time, s] or [time, [x, y, z]]";
    case KeyKind::rotation:
      return "[time, z degrees] or [time, [x, y, z] degrees]";
    case KeyKind::alpha:
      return "[time, alpha 0..1]";
  }
  return "";
}

// Reads the key list of one track field into `track`; `length` is the state's (0: open-ended).
void ReadKeys(PrefabReader& r, const char* field, KeyKind kind, float length, BoneTrack& track, bool& any) {
  const Json* keys = r.Raw(field);
  if (!keys) return;
  // Set before the shape is checked, so that a malformed key list is reported once and ReadClip
  // does not also complain that the track has no keys.
  any = true;
  if (!keys->is_array() || keys->empty()) {
    r.Error(field, std::string("expected a list of keys ") + ShapeOf(kind));
    return;
  }
  // Below every accepted time, so the first key passes the order check even at time 0.
  float last = -1;
  for (size_t i = 0; i < keys->size(); ++i) {
    const Json& key = (*keys)[i];
    std::string at = "key " + std::to_string(i) + ": ";
    Vector3 vector;
    float scalar = 0;
    float time = 0;
    if (!key.is_array() || key.size() != 2 || !PrefabReader::Number(key[0], time) ||
        !ReadKeyValue(key[1], kind, vector, scalar)) {
      r.Error(field, at + "expected " + ShapeOf(kind));
      // Reading stops at the first bad key. Keys already stored stay in the track, but the
      // recorded error keeps the clip out of the library.
      return;
    }
    if (time < 0) return r.Error(field, at + "time " + Number(time) + " is before the start of the state");
    // The small margin absorbs float rounding: with length 0.25 a key at 0.25005 is accepted and
    // one at 0.26 is reported. Length 0 sets no upper limit.
    if (length > 0 && time > length + 1e-4f)
      return r.Error(
          field, at + "time " + Number(time) + " is after the end of the state (" + Number(length) + " s)");
    // Equal times are allowed, so two keys at 0.5 pass, while 0.5 followed by 0.4 is an error.
    // LastKeyTime relies on this order.
    if (time < last)
      return r.Error(field, at + "times must not go back (" + Number(time) + " after " + Number(last) + ")");
    last = time;
    switch (kind) {
      case KeyKind::position:
        track.positions.push_back({time, vector});
        break;
      case KeyKind::scale:
        track.scales.push_back({time, vector});
        break;
      case KeyKind::rotation:
        track.rotations.push_back({time, Quaternion::Euler(vector)});
        break;
      case KeyKind::alpha:
        track.alphas.push_back({time, scalar});
        break;
    }
  }
}

// Looks only at the last key of each list, which is the latest because ReadKeys refuses times that
// go back. A track without keys gives 0.
float LastKeyTime(const BoneTrack& t) {
  float last = 0;
  if (!t.positions.empty()) last = std::max(last, t.positions.back().time);
  if (!t.scales.empty()) last = std::max(last, t.scales.back().time);
  if (!t.rotations.empty()) last = std::max(last, t.rotations.back().time);
  if (!t.alphas.empty()) last = std::max(last, t.alphas.back().time);
  return last;
}

// Reads one controller object. It keeps references to the JSON, file label, error list and
// library, so all of them must outlive the reader; LoadJson makes a new one for each entry.
class ControllerReader {
 public:
  ControllerReader(const Json& json, const std::string& file, std::vector<std::string>& errors,
                   const AssetLibrary& assets)
      : json_(json), file_(file), errors_(errors), assets_(assets) {}

  // nullptr when the controller has a problem (already reported).
  std::shared_ptr<AnimatorController> Read(size_t index, std::set<std::string>& namesInFile) {
    // Errors of earlier controllers are already in the shared list, so success means that the
    // count has not grown, not that the list is empty.
    size_t before = errors_.size();
    auto c = std::make_shared<AnimatorController>();
    std::string label = JsonFiles::TextField(json_, "name");
    // The label serves messages only. The third entry without a name is called "(controller 2)"
    // there, while c->name stays empty and is reported below.
    if (label.empty()) label = "(controller " + std::to_string(index) + ")";
    PrefabReader r(json_, file_, label, errors_);
    if (!json_.is_object()) {
      errors_.push_back(file_ + ": " + label + ": a controller must be an object");
      return nullptr;
    }
    r.Field("name", c->name);
    if (c->name.empty()) {
      r.Error("name", "every controller needs a name");
    } else if (namesInFile.count(c->name)) {
      r.Error("name", "a controller named '" + c->name + "' comes earlier in this file");
    } else if (assets_.Controller(c->name)) {
      r.Error("name", "a controller named '" + c->name + "' is already loaded");
    }
    // Recorded even if this controller turns out to have errors, so a later one with the same name
    // is still reported as a duplicate.
    namesInFile.insert(c->name);
    r.Field("defaultState", c->defaultState);

    const Json* states = r.Raw("states");
    if (!states || !states->is_array() || states->empty()) {
      r.Error("states", "expected a list of at least one state");
    } else {
      for (size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], i, label, c->name, *c);
    }
    // Checked after the states are read, since FindState searches them. If no state was stored,
    // the missing name is not reported on top of the errors about the states.
    if (c->defaultState.empty())
      r.Error("defaultState", "every controller needs a default state");
    else if (!c->states.empty() && !c->FindState(c->defaultState))
      r.Error("defaultState", "no state named '" + c->defaultState + "'");

    if (const Json* transitions = r.Raw("transitions")) {
      if (!transitions->is_array()) {
        r.Error("transitions", "expected a list of transitions");
      } else {
        for (size_t i = 0; i < transitions->size(); ++i) ReadTransition((*transitions)[i], i, label, *c);
      }
    }
    r.Finish();
    return errors_.size() == before ? c : nullptr;
  }

 private:
  // Reads one state and appends it to the controller. Length and loop are read before events and
  // tracks, because event and key times are checked against the length and an inline clip takes
  // over both.
  void ReadState(const Json& json, size_t index, const std::string& label, const std::string& controller,
                 AnimatorController& c) {
    std::string stateName = JsonFiles::TextField(json, "name");
    std::string stateLabel = label + "/" + (stateName.empty() ? "state " + std::to_string(index) : stateName);
    if (!json.is_object()) {
      errors_.push_back(file_ + ": " + stateLabel + ": a state must be an object");
      return;
    }
    PrefabReader r(json, file_, stateLabel, errors_);
    AnimatorStateDef s;
    r.Field("name", s.name);
    if (s.name.empty())
      r.Error("name", "every state needs a name");
    else if (c.FindState(s.name))
      r.Error("name", "a state named '" + s.name + "' comes earlier in this controller");
    r.Field("length", s.length, 0, kMaxLength);
    r.Field("loop", s.loop);

    if (const Json* events = r.Raw("events")) {
      if (!events->is_array()) {
        r.Error("events", "expected a list of events");
      } else {
        for (size_t i = 0; i < events->size(); ++i) {
          const Json& e = (*events)[i];
          std::string eventLabel = stateLabel + "/event " + std::to_string(i);
          if (!e.is_object()) {
            errors_.push_back(file_ + ": " + eventLabel + ": an event must be an object");
            continue;
          }
          PrefabReader er(e, file_, eventLabel, errors_);
          // The time starts at -1, outside the accepted range, so an event that never got a time
          // fails the test before push_back and is not stored.
          AnimatorEvent event{-1, ""};
          er.Field("time", event.time, 0, kMaxLength);
          er.Field("name", event.name);
          if (!e.contains("time"))
            er.Error("time", "every event needs a time");
          else if (s.length > 0 && event.time > s.length + 1e-4f)
            er.Error("time", "time " + Number(event.time) + " is after the end of the state (" +
                                 Number(s.length) + " s)");
          if (event.name.empty()) er.Error("name", "every event needs a name");
          er.Finish();
          if (event.time >= 0 && !event.name.empty()) s.events.push_back(event);
        }
      }
    }

    std::string clipName;
    r.Field("clip", clipName);
    const Json* tracks = r.Raw("tracks");
    if (!clipName.empty() && tracks) {
      r.Error("clip", "give either a clip by name or inline tracks, not both");
    } else if (!clipName.empty()) {
      // The library is searched while the file is being read, and LoadJson adds inline clips only
      // at the end. A name given here therefore cannot refer to an inline clip that this same load
      // is about to add.
      s.clip = assets_.Clip(clipName);
      if (!s.clip) r.Error("clip", "no animation clip named '" + clipName + "' has been loaded");
    } else if (tracks) {
      // The clip is named "<controller>/<state>", such as "Box/Open". LoadJson compares against
      // this same form to recognise inline clips, so both places must change together.
      s.clip = ReadClip(*tracks, r, stateLabel, controller + "/" + s.name, s);
    }
    r.Finish();
    // A state with errors is still stored if its name is new, so transitions that refer to it do
    // not cause misleading "no state named" messages. The error already recorded makes Read return
    // null.
    if (!s.name.empty() && !c.FindState(s.name)) c.states.push_back(std::move(s));
  }

  // Builds a clip from inline tracks. Null is returned only when the list itself is unusable; a
  // bad track is reported and the rest are still read, so one load shows as many problems as
  // possible.
  ClipPtr ReadClip(const Json& tracks, PrefabReader& stateReader, const std::string& stateLabel,
                   const std::string& clipName, const AnimatorStateDef& s) {
    if (!tracks.is_array() || tracks.empty()) {
      stateReader.Error("tracks", "expected a list of at least one track");
      return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = clipName;
    clip->wrapMode = s.loop ? WrapMode::loop : WrapMode::once;
    std::set<std::string> nodes;
    float last = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
      const Json& t = tracks[i];
      std::string node = JsonFiles::TextField(t, "node");
      std::string trackLabel = stateLabel + "/track " + (node.empty() ? std::string("(own node)") : node);
      if (!t.is_object()) {
        errors_.push_back(file_ + ": " + stateLabel + "/track " + std::to_string(i) +
                          ": a track must be an object");
        continue;
      }
      PrefabReader r(t, file_, trackLabel, errors_);
      BoneTrack track;
      r.Field("node", track.bone);
      // The animator's own node is the empty name in this set, so two tracks without "node" count
      // as duplicates too.
      if (nodes.count(track.bone)) r.Error("node", "this node already has a track in this state");
      nodes.insert(track.bone);
      bool any = false;
      ReadKeys(r, "position", KeyKind::position, s.length, track, any);
      ReadKeys(r, "scale", KeyKind::scale, s.length, track, any);
      ReadKeys(r, "rotation", KeyKind::rotation, s.length, track, any);
      ReadKeys(r, "alpha", KeyKind::alpha, s.length, track, any);
      if (!any) r.Error("node", "a track needs keys: position, scale, rotation or alpha");
      r.Finish();
      last = std::max(last, LastKeyTime(track));
      clip->tracks.push_back(std::move(track));
    }
    // The clip spans the state; a state without a length ends its clip at its last key.
    clip->length = s.length > 0 ? s.length : last;
    return clip;
  }

  // Reads one transition and checks it against the states, so it must run after all of them are
  // stored. The order of the calls is kept in c.transitions, and Animator::Advance takes the first
  // that fits.
  void ReadTransition(const Json& json, size_t index, const std::string& label, AnimatorController& c) {
    std::string transitionLabel = label + "/transition " + std::to_string(index);
    if (!json.is_object()) {
      errors_.push_back(file_ + ": " + transitionLabel + ": a transition must be an object");
      return;
    }
    PrefabReader r(json, file_, transitionLabel, errors_);
    AnimatorTransition t;
    r.Field("from", t.from);
    r.Field("trigger", t.trigger);
    r.Field("to", t.to);
    r.Finish();
    // Stays null for "*" as well as for an empty or unknown name; the lookup in the condition
    // below fills it only for a state that exists.
    const AnimatorStateDef* from = nullptr;
    if (t.from.empty())
      r.Error("from", "every transition needs a 'from' state (or \"*\" for any state)");
    else if (t.from != "*" && !(from = c.FindState(t.from)))
      r.Error("from", "no state named '" + t.from + "'");
    if (t.to.empty())
      r.Error("to", "every transition needs a 'to' state");
    else if (!c.FindState(t.to))
      r.Error("to", "no state named '" + t.to + "'");
    // Both a missing and an empty trigger leave t.trigger empty, so the JSON itself is asked.
    // Missing means a transition at the end of the state; written but empty is an error.
    if (json.contains("trigger") && t.trigger.empty()) r.Error("trigger", "an empty trigger is never set");
    if (t.trigger.empty() && !json.contains("trigger")) {
      // Taken when the `from` state's time is up.
      if (t.from == "*") {
        r.Error("from", "a transition at the end of a state needs that state, not \"*\"");
      } else if (from) {
        // Animator::Advance uses only the first end transition of a state, so a second could never
        // be taken. A zero-length state that leads to itself would be re-entered until the frame's
        // limit on state changes is reached.
        bool earlier =
            std::any_of(c.transitions.begin(), c.transitions.end(),
                        [&](const AnimatorTransition& o) { return o.from == t.from && o.trigger.empty(); });
        if (earlier)
          r.Error("from", "state '" + t.from + "' already has a transition at its end");
        else if (from->length <= 0 && t.to == t.from)
          r.Error("to", "a state without length that goes back to itself at its end repeats forever");
      }
    }
    // Only the two ends matter here. A transition with another error is still stored, which lets
    // later duplicates be found, and that error already rules the controller out.
    bool ok = !t.from.empty() && (t.from == "*" || from) && c.FindState(t.to);
    if (ok) c.transitions.push_back(t);
  }

  const Json& json_;
  const std::string& file_;
  std::vector<std::string>& errors_;
  const AssetLibrary& assets_;
};

}  // namespace

// The path doubles as the file label in messages. If reading gives no JSON, the result carries the
// errors collected by Read and no controllers.
AnimatorControllerLoadResult AnimatorControllerLoader::LoadFile(const std::string& path) {
  AnimatorControllerLoadResult result;
  std::optional<Json> json = JsonFiles::Read(path, result.errors);
  return json ? LoadJson(*json, path) : result;
}

AnimatorControllerLoadResult AnimatorControllerLoader::LoadJson(const Json& json, const std::string& file) {
  AnimatorControllerLoadResult result;
  // The key must be present past this point, since list is used below without a null test.
  if (!json.is_object() || !json.contains("controllers")) {
    result.errors.push_back(file + ": expected an object with a list \"controllers\"");
    return result;
  }
  PrefabReader top(json, file, "(file)", result.errors);
  const Json* list = top.Raw("controllers");
  top.Finish();
  if (!list->is_array()) {
    top.Error("controllers", "expected a list of controllers");
    return result;
  }
  // Shared by all readers of this file, because the library cannot reveal duplicates within it
  // until the controllers are added at the end.
  std::set<std::string> names;
  std::vector<std::shared_ptr<AnimatorController>> built;
  for (size_t i = 0; i < list->size(); ++i) {
    ControllerReader reader((*list)[i], file, result.errors, assets_);
    if (auto c = reader.Read(i, names)) built.push_back(std::move(c));
  }
  // One error anywhere drops the controllers that were read without problems as well; they are
  // still only in built, so the library is unchanged and result.controllers is empty.
  if (!result.errors.empty()) return result;
  for (auto& c : built) {
    // Only clips built from inline tracks need adding. For state "Open" of "Box", a clip named
    // "Box/Open" is added, while one referred to as "Fade" came from the library and is skipped.
    for (const AnimatorStateDef& s : c->states)
      if (s.clip && s.clip->name == c->name + "/" + s.name) assets_.AddClip(s.clip);
    assets_.AddController(c);
    result.controllers.push_back(c);
  }
  return result;
}

}  // namespace dashra
