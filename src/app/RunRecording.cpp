/*
 * Turns a recorded run into one line of JSON text and back. ToText builds the document and Save
 * hands it to the file writer; Load reads a file under a size limit and gives its text to Parse,
 * which checks field after field and stops at the first that does not fit, with the reason in
 * error. The helpers work in pairs that must stay in step: KindName with EventFromJson, and
 * TextToJson with TextFromJson. Parse reads the frame count before the events, because it bounds
 * their frames.
 */
#include "app/RunRecording.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/CommandLine.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/FileUtil.hpp"

namespace dashra {

namespace {
using Json = nlohmann::json;

// A bot run of an hour records about a megabyte; far larger is no recording of ours.
constexpr std::size_t maxFileBytes = std::size_t{256} << 20;

// These words are part of the file format. EventFromJson compares against the same ones, so a word
// changed here alone makes Parse refuse what ToText writes.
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
  // Reached only by a value outside the kinds listed above, so that the function returns a string
  // on that path too.
  return "move";
}

// A JSON string when the library can write the text as one (valid UTF-8), else its bytes in hex.
Json TextToJson(const std::string& text) {
  // The dump is run only for its check: nlohmann throws type_error when it writes invalid UTF-8,
  // not when the value is built.
  try {
    (void)Json(text).dump();
    return text;
  } catch (const Json::type_error&) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Taken as unsigned char, since a negative char would shift to a negative index. Byte 0xE9
    // picks digits 14 and 9 and gives "e9".
    for (unsigned char c : text) {
      hex += digits[c >> 4];
      hex += digits[c & 0xf];
    }
    return Json{{"bytes", hex}};
  }
}

// Accepts lower case only, which is what TextToJson writes; "E9" is therefore refused. -1 marks
// any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Either form of TextToJson; nullopt for anything else.
std::optional<std::string> TextFromJson(const Json& json) {
  if (json.is_string()) return json.get<std::string>();
  // The contains test has to come before json["bytes"], because looking up a missing key in a
  // const object is undefined in nlohmann. An object with a second key is refused.
  if (!json.is_object() || json.size() != 1 || !json.contains("bytes") || !json["bytes"].is_string())
    return std::nullopt;
  const std::string& hex = json["bytes"].get_ref<const std::string&>();
  // Two digits make one byte, and the even length also keeps hex[i + 1] inside the string. An
  // empty hex gives an empty text, not a refusal.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string text;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "e9" becomes 14 * 16 + 9 = 233, the byte TextToJson started from.
    text += static_cast<char>(high * 16 + low);
  }
  return text;
}

// A whole JSON number from low to high; nullopt for a fraction, a text or a number out of range.
std::optional<long long> Whole(const Json& json, long long low, long long high) {
  long long value = 0;
  // Unsigned is asked first because is_number_integer is true for unsigned values too. The limit
  // is checked before the cast, so 9223372036854775808 is refused and does not turn negative.
  if (json.is_number_unsigned()) {
    if (json.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
    value = static_cast<long long>(json.get<unsigned long long>());
  } else if (json.is_number_integer()) {
    value = json.get<long long>();
  } else {
    return std::nullopt;
  }
  // When low is above high nothing passes; Parse relies on this for the events of a run with no
  // frames.
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A pointer coordinate: any number a float holds.
std::optional<float> Coordinate(const Json& json) {
  if (!json.is_number()) return std::nullopt;
  const double value = json.get<double>();
  // Checked while still a double, as casting a value beyond float's range is undefined: 1e39 is
  // refused here.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}

bool IsKnownLanguage(const std::string& name) {
  const std::vector<std::string>& names = Device::LanguageNames();
  return name == Device::unknownLanguage || std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<InputEvent> EventFromJson(const Json& e) {
  // At least three elements are needed for the reads of e[1] and e[2] below. The frame in e[0] is
  // not looked at here; Parse checks it before calling.
  if (!e.is_array() || e.size() < 3 || !e[1].is_string()) return std::nullopt;
  const std::string& kind = e[1].get_ref<const std::string&>();
  if (kind == "down" || kind == "move" || kind == "up") {
    // Coordinates are read only from an array of exactly four, so e[3] exists. Any other length
    // leaves both empty and the event is refused.
    std::optional<float> x = e.size() == 4 ? Coordinate(e[2]) : std::nullopt;
    std::optional<float> y = e.size() == 4 ? Coordinate(e[3]) : std::nullopt;
    if (!x || !y) return std::nullopt;
    Vector2 p{*x, *y};
    return kind == "down"   ? InputEvent::PointerDown(p)
           : kind == "move" ? InputEvent::PointerMove(p)
                            : InputEvent::PointerUp(p);
  }
  if (e.size() != 3) return std::nullopt;
  if (kind == "key" || kind == "keyup") {
    // Undoes InputScript::KeyName, which ToText uses. The string test comes first because
    // converting another JSON type to a string throws.
    std::optional<KeyCode> key = e[2].is_string() ? InputScript::KeyByName(e[2]) : std::nullopt;
    if (!key) return std::nullopt;
    return kind == "key" ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
  }
  if (kind == "text") {
    std::optional<std::string> text = TextFromJson(e[2]);
    if (!text) return std::nullopt;
    return InputEvent::Typed(*text);
  }
  return std::nullopt;
}

}  // namespace

std::string RunRecording::ToText() const {
  Json events = Json::array();
  for (const TimedInput& t : this->events) {
    const InputEvent& e = t.event;
    // As the first element is a number, nlohmann makes this an array and not a key with its value.
    // The switch appends the rest: a press in frame 12 at (100, 250) becomes [12, "down", 100.0,
    // 250.0].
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
        entry.push_back(TextToJson(e.text));
        break;
    }
    events.push_back(entry);
  }
  Json profileJson = Json::object();
  for (auto& [key, value] : profile) {
    // Keys the game writes are plain names; one that is not UTF-8 is not the game's and cannot be
    // a JSON key: it is left out (the game never reads it).
    if (!TextToJson(key).is_string()) continue;
    // The tag keeps the stored type apart: the text "5" is written as {"text": "5"}, the number 5
    // as {"int": 5}. A new type in the variant needs its own branch, since std::get<int> throws
    // when no int is held.
    if (const std::string* s = std::get_if<std::string>(&value))
      profileJson[key] = {{"text", TextToJson(*s)}};
    else
      profileJson[key] = {{"int", std::get<int>(value)}};
  }
  Json settingsJson = Json::array();
  for (const std::string& s : settings) settingsJson.push_back(TextToJson(s));
  const LocalDateTime& c = clockStart;
  // The names must match the list in Parse, which refuses both unknown and missing ones, so a new
  // field goes into both places. nlohmann::json sorts object keys, so the order here does not show
  // in the text.
  Json json = {{"seed", seed},
               {"clock", {c.year, c.month, c.day, c.hour, c.minute, c.second}},
               {"screen", {screenWidth, screenHeight}},
               {"deviceIdentifier", TextToJson(deviceIdentifier)},
               {"systemLanguage", systemLanguage},
               {"settings", settingsJson},
               {"profile", profileJson},
               {"events", events},
               {"frames", frames}};
  return json.dump() + "\n";
}

bool RunRecording::Save(const std::string& path, std::string& error) const {
  return WriteUserFile(path, ToText(), &error);
}

std::optional<RunRecording> RunRecording::Parse(const std::string& text, std::string& error) {
  std::optional<Json> document = JsonFiles::Parse(text, error);
  if (!document) {
    error = "not a recording (" + error + ")";
    return std::nullopt;
  }
  if (!document->is_object()) {
    error = "not a recording (not a JSON object)";
    return std::nullopt;
  }
  const Json& json = *document;
  // Fills in error and returns nullopt, so a check can end in a single return. The message reads
  // like "field 'seed' is missing".
  auto refuse = [&](const std::string& field, const std::string& what) {
    error = "field '" + field + "' " + what;
    return std::nullopt;
  };
  static const char* const fields[] = {"seed",           "clock",    "screen",  "deviceIdentifier",
                                       "systemLanguage", "settings", "profile", "frames",
                                       "events"};
  // Once this loop and the next have passed, the object holds exactly the listed fields. The
  // lookups below depend on that, because json is const and a missing key must not be indexed.
  for (const auto& [name, value] : json.items())
    if (std::find(std::begin(fields), std::end(fields), name) == std::end(fields))
      return refuse(name, "is not a field of a recording");
  for (const char* name : fields)
    if (!json.contains(name)) return refuse(name, "is missing");

  RunRecording r;
  // Whole stops at the largest long long, so the seed is read directly to keep all 64 bits. A
  // negative number or a fraction is not unsigned and is refused.
  if (!json["seed"].is_number_unsigned())
    return refuse("seed", "must be a whole number from 0 to 18446744073709551615");
  r.seed = json["seed"].get<unsigned long long>();

  const Json& clock = json["clock"];
  bool clockWhole = clock.is_array() && clock.size() == 6;
  int parts[6] = {};
  // Does not run at all when clock is not an array of six, so nothing is indexed out of range. The
  // highest year serves as a rough limit for each part and keeps the cast to int in range; a month
  // of 13 passes here and is left to IsClock.
  for (std::size_t i = 0; i < 6 && clockWhole; ++i) {
    std::optional<long long> part = Whole(clock[i], 0, CommandLine::maxYear);
    clockWhole = part.has_value();
    parts[i] = static_cast<int>(part.value_or(0));
  }
  r.clockStart = {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
  if (!clockWhole || !CommandLine::IsClock(r.clockStart))
    return refuse("clock", "must be [year, month, day, hour, minute, second] of a local time from " +
                               std::to_string(CommandLine::minYear) + " to " +
                               std::to_string(CommandLine::maxYear));

  const Json& screen = json["screen"];
  // Both stay empty for a wrong shape, so one test below refuses a wrong shape and a wrong number
  // alike.
  std::optional<long long> width, height;
  if (screen.is_array() && screen.size() == 2) {
    width = Whole(screen[0], 0, CommandLine::maxScreenSide);
    height = Whole(screen[1], 0, CommandLine::maxScreenSide);
  }
  if (!width || !height || !CommandLine::IsScreenSize(*width, *height))
    return refuse("screen", "must be [width, height] in pixels, each from " +
                                std::to_string(CommandLine::minScreenSide) + " to " +
                                std::to_string(CommandLine::maxScreenSide));
  r.screenWidth = static_cast<int>(*width);
  r.screenHeight = static_cast<int>(*height);

  std::optional<std::string> device = TextFromJson(json["deviceIdentifier"]);
  if (!device) return refuse("deviceIdentifier", "must be a text");
  r.deviceIdentifier = *device;
  // The string test must stay in front, as the conversion for IsKnownLanguage throws on any other
  // JSON type.
  if (!json["systemLanguage"].is_string() || !IsKnownLanguage(json["systemLanguage"]))
    return refuse("systemLanguage", "must name a language the game knows");
  r.systemLanguage = json["systemLanguage"];

  if (!json["settings"].is_array()) return refuse("settings", "must be a list of name=value texts");
  for (const Json& s : json["settings"]) {
    std::optional<std::string> setting = TextFromJson(s);
    if (!setting) return refuse("settings", "must be a list of name=value texts");
    r.settings.push_back(*setting);
  }

  if (!json["profile"].is_object()) return refuse("profile", "must be an object of entries");
  for (const auto& [key, value] : json["profile"].items()) {
    // At most one of the two gets set, because the entry must have exactly one key. {"int":
    // 2147483648} is above INT_MAX, leaves both empty and is refused; an empty text is still a
    // text and is kept.
    std::optional<std::string> text;
    std::optional<long long> number;
    if (value.is_object() && value.size() == 1 && value.contains("text")) text = TextFromJson(value["text"]);
    if (value.is_object() && value.size() == 1 && value.contains("int"))
      number = Whole(value["int"], INT_MIN, INT_MAX);
    if (text)
      r.profile[key] = *text;
    else if (number)
      r.profile[key] = static_cast<int>(*number);
    else
      return refuse("profile",
                    "entry '" + key + "' must be {\"text\": text} or {\"int\": 32-bit whole number}");
  }

  std::optional<long long> frames = Whole(json["frames"], 0, CommandLine::maxFrames);
  if (!frames)
    return refuse("frames", "must be a whole number from 0 to " + std::to_string(CommandLine::maxFrames));
  r.frames = *frames;

  if (!json["events"].is_array()) return refuse("events", "must be a list of events");
  long long previous = 0;
  for (std::size_t i = 0; i < json["events"].size(); ++i) {
    const Json& e = json["events"][i];
    const std::string field = "events[" + std::to_string(i) + "]";
    // An event may share the frame of the one before but not precede it. With 600 frames and the
    // last event in frame 40, 40 to 599 pass. With 0 frames the range is 0 to -1, so only an empty
    // list is accepted.
    std::optional<long long> frame =
        e.is_array() && !e.empty() ? Whole(e[0], previous, r.frames - 1) : std::nullopt;
    if (!frame)
      return refuse(field, "must start with its frame: a whole number below frames (" +
                               std::to_string(r.frames) + "), not before the event ahead of it");
    std::optional<InputEvent> event = EventFromJson(e);
    if (!event)
      return refuse(field,
                    "must be [frame, \"down\"/\"move\"/\"up\", x, y], [frame, \"key\"/\"keyup\", key] or "
                    "[frame, \"text\", text]");
    r.events.push_back({*frame, std::move(*event)});
    previous = *frame;
  }
  return r;
}

std::optional<RunRecording> RunRecording::Load(const std::string& path, std::string& error) {
  std::optional<std::string> text = ReadWholeFile(path, maxFileBytes, &error);
  if (!text) return std::nullopt;
  // A failure to read keeps the reason from ReadWholeFile as it is; only a failure to parse gets
  // the path put in front here.
  std::optional<RunRecording> r = Parse(*text, error);
  if (!r) error = path + ": " + error;
  return r;
}

}  // namespace dashra
