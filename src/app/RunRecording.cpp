#include "app/RunRecording.hpp"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonFiles.hpp"
#include "platform/services/FileUtil.hpp"

namespace dashra {

namespace {
using Json = nlohmann::json;

// A bot run of an hour records about a megabyte; far larger is no recording of ours.
constexpr std::size_t maxFileBytes = std::size_t{256} << 20;

const char* KindName(InputEvent::Kind k) {
  switch (k) {
    case InputEvent::Kind::pointerDown:
      return "down";
    case InputEvent::Kind::pointerMove:
      return "move";
    case InputEvent::Kind::pointerUp:
      return "up";
    case InputEvent::Kind::keyDown:
      return "key";
    case InputEvent::Kind::keyUp:
      return "keyup";
    case InputEvent::Kind::text:
      return "text";
  }
  return "move";
}
}  // namespace

bool RunRecording::Save(const std::string& path, std::string& error) const {
  Json events = Json::array();
  for (const TimedInput& t : this->events) {
    const InputEvent& e = t.event;
    Json entry = {t.frame, KindName(e.kind)};
    switch (e.kind) {
      case InputEvent::Kind::pointerDown:
      case InputEvent::Kind::pointerMove:
      case InputEvent::Kind::pointerUp:
        entry.push_back(e.position.x);
        entry.push_back(e.position.y);
        break;
      case InputEvent::Kind::keyDown:
      case InputEvent::Kind::keyUp:
        entry.push_back(InputScript::KeyName(e.key));
        break;
      case InputEvent::Kind::text:
        entry.push_back(e.text);
        break;
    }
    events.push_back(entry);
  }
  Json profileJson = Json::object();
  for (auto& [key, value] : profile) {
    if (const std::string* s = std::get_if<std::string>(&value))
      profileJson[key] = {{"text", *s}};
    else
      profileJson[key] = {{"int", std::get<int>(value)}};
  }
  const LocalDateTime& c = clockStart;
  Json json = {{"seed", seed},
               {"clock", {c.year, c.month, c.day, c.hour, c.minute, c.second}},
               {"screen", {screenWidth, screenHeight}},
               {"deviceIdentifier", deviceIdentifier},
               {"systemLanguage", systemLanguage},
               {"settings", settings},
               {"profile", profileJson},
               {"events", events},
               {"frames", frames}};
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << json.dump() << "\n";
    if (!out.flush()) {
      error = "cannot write " + temporary;
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot move the recording to " + path;
    return false;
  }
  return true;
}

std::optional<RunRecording> RunRecording::Load(const std::string& path, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = path + ": " + what;
    return std::nullopt;
  };
  std::string problem;
  std::optional<std::string> text = ReadSmallFile(path, maxFileBytes + 1, &problem);
  if (!text) {
    error = problem;
    return std::nullopt;
  }
  if (text->size() > maxFileBytes) return fail("larger than " + std::to_string(maxFileBytes >> 20) + " MiB");
  std::optional<Json> document = JsonFiles::Parse(*text, problem);
  if (!document) return fail("not a recording (" + problem + ")");
  const Json& json = *document;
  if (!json.is_object()) return fail("not a recording (not a JSON object)");
  RunRecording r;
  try {
    r.seed = json.at("seed").get<unsigned long long>();
    auto clock = json.at("clock");
    r.clockStart = {clock.at(0), clock.at(1), clock.at(2), clock.at(3), clock.at(4), clock.at(5)};
    r.screenWidth = json.at("screen").at(0);
    r.screenHeight = json.at("screen").at(1);
    r.deviceIdentifier = json.at("deviceIdentifier");
    r.systemLanguage = json.at("systemLanguage");
    r.settings = json.at("settings").get<std::vector<std::string>>();
    r.frames = json.at("frames").get<long long>();
    if (r.frames < 0) return fail("a negative frame count");
    for (auto& [key, value] : json.at("profile").items()) {
      if (value.contains("text"))
        r.profile[key] = value.at("text").get<std::string>();
      else
        r.profile[key] = value.at("int").get<int>();
    }
    for (const Json& e : json.at("events")) {
      long long frame = e.at(0);
      std::string kind = e.at(1);
      InputEvent event;
      if (kind == "down" || kind == "move" || kind == "up") {
        Vector2 p{e.at(2).get<float>(), e.at(3).get<float>()};
        event = kind == "down"   ? InputEvent::PointerDown(p)
                : kind == "move" ? InputEvent::PointerMove(p)
                                 : InputEvent::PointerUp(p);
      } else if (kind == "key" || kind == "keyup") {
        std::optional<KeyCode> key = InputScript::KeyByName(e.at(2));
        if (!key) return fail("unknown key in event at frame " + std::to_string(frame));
        event = kind == "key" ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
      } else if (kind == "text") {
        event = InputEvent::Typed(e.at(2));
      } else {
        return fail("unknown event kind '" + kind + "'");
      }
      r.events.push_back({frame, event});
    }
  } catch (const Json::exception& e) {
    return fail(std::string("malformed recording: ") + e.what());
  }
  return r;
}

}  // namespace dashra
