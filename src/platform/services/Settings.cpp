/*
 * Resolves each setting through three layers: command-line overrides, then values from the JSON
 * file, then the default in a fixed table. Both inputs take the same path: find the definition,
 * convert to its type, validate, and only then store. The two maps therefore hold only values of
 * the declared type and within range, which the typed getters rely on. Rejected input stores
 * nothing, so the layer below stays in effect. The file and the overrides fill separate maps,
 * which is why they can be applied in either order.
 */
#include "platform/services/Settings.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Log.hpp"
#include "platform/services/AchievementService.hpp"
#include "platform/services/FileUtil.hpp"

namespace dashra {

namespace {

constexpr const char* logOrigin = "settings";
// Far more than any real settings file; keeps a wrong path (a huge file) from being slurped.
constexpr std::size_t maxFileBytes = 1 << 20;

// The profile cipher works over digits, Latin letters and five marks; a key character outside
// them would be skipped by the cipher and silently weaken it.
std::string CheckCipherKey(const std::string& text) {
  // Counts bytes, not characters: six accented letters in UTF-8 take twelve bytes and are refused
  // here.
  if (text.size() != 6) return "must be exactly six characters";
  for (char c : text) {
    bool inAlphabet = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == ';' || c == '-' || c == '.' || c == ',' || c == '/';
    if (!inAlphabet) return "may hold only digits, letters and ; - . , /";
  }
  return {};
}

std::string CheckAchievementId(const std::string& text) {
  return IsAchievementId(text) ? std::string() : "must be 1 to 48 of letters, digits, - _ and .";
}

// Builds the table behind Known(). The alternative held by each default must match the declared
// type, because a getter reads it with std::get, which throws on a mismatch: Settings::Value(5055)
// holds an int for an integer setting, while a number setting needs 0.0 rather than 0.
std::vector<Settings::Definition> MakeDefinitions() {
  using T = Settings::Type;
  // The explicit std::string selects the text alternative outright; under older variant rules a
  // bare const char* could turn into a bool. Settings made here have no checkText, so they accept
  // any text, the empty one included.
  auto text = [](const char* name, const char* value, const char* description) {
    return Settings::Definition{name, T::text, Settings::Value(std::string(value)), description, {},
                                {},   nullptr};
  };
  auto number = [](const char* name, double value, std::optional<double> minimum,
                   std::optional<double> maximum, const char* description) {
    return Settings::Definition{name,    T::number, Settings::Value(value), description, minimum,
                                maximum, nullptr};
  };
  // Each integer setting needs at least one bound, because FromJson calls RangeText for an integer
  // that does not fit an int without testing for bounds first. Names must be unique: Find returns
  // the first match, so a second entry would never be reached.
  std::vector<Settings::Definition> list = {
      text("scoreServerUrl", "http://127.0.0.1:8787", "score server address"),
      text("scoreServerBasePath", "/VelmorDashra/Velmor/SQL", "path of the score server's scripts"),
      text("relayHost", "127.0.0.1", "race relay host"),
      Settings::Definition{"relayPort", T::integer, Settings::Value(5055), "race relay UDP port", 1.0,
                           65535.0, nullptr},
      Settings::Definition{"botRace", T::flag, Settings::Value(false),
                           "the bot (--bot) plays races: ONLINE, then waits for an opponent", {}, {}, nullptr},
      number("botRaceCrashSeconds", 0.0, 0.0, std::nullopt,
             "seconds of a race after which the bot stops steering (0: it steers on)"),
      text("botLobbyRaceWith", "",
           "the bot (--bot) races this online name only: it creates a room in the named lobby, kicks "
           "anyone else and starts the race with that player (empty: the find-opponent box)"),
      number("botTireSeconds", 0.0, 0.0, std::nullopt,
             "seconds of solo play, from a start or a continue, after which the bot stops steering (0: never)"),
      Settings::Definition{"botShop", T::flag, Settings::Value(false),
                           "the bot buys one thing it can afford in the shop after each run", {}, {}, nullptr},
      Settings::Definition{"botRaceEvery", T::integer, Settings::Value(0),
                           "every N-th game the bot starts from the menu is a race (0: as botRace says)", 0.0,
                           1000000.0, nullptr},
      Settings::Definition{"reportMemory", T::flag, Settings::Value(false),
                           "the report's samples hold the resident memory too (soaks; no replay reproduces it)", {}, {},
                           nullptr},
      text("storeJournal", "",
           "file to which every commit of the profile store is appended as JSON lines (crash-safety checks)"),
      text("privacyPolicyUrl", "http://127.0.0.1:8787/privacy", "privacy policy page"),
      text("storeUrl", "http://127.0.0.1:8787/store", "store page"),
      text("browserCommand", "xdg-open", "program that opens a web page in the system browser"),
      text("geocodingUrl", "https://maps.googleapis.com", "reverse-geocoding service address (https only)"),
      Settings::Definition{"geocodingPlainHttpForTests",
                           T::flag,
                           Settings::Value(false),
                           "tests only: let the geocoding service answer over plain http",
                           {},
                           {},
                           nullptr},
      Settings::Definition{"locationEnabled",
                           T::flag,
                           Settings::Value(false),
                           "whether the device reports a location",
                           {},
                           {},
                           nullptr},
      number("locationLatitude", 0.0, -90.0, 90.0, "reported latitude, degrees"),
      number("locationLongitude", 0.0, -180.0, 180.0, "reported longitude, degrees"),
      Settings::Definition{"advertsEnabled",
                           T::flag,
                           Settings::Value(true),
                           "whether adverts are loaded and shown at all",
                           {},
                           {},
                           nullptr},
      text("advertInterstitialId", "local-interstitial", "full-screen advert unit"),
      text("advertRewardedId", "local-rewarded", "rewarded video unit"),
      number("advertFillRate", 1.0, 0.0, 1.0, "share of advert loads that succeed"),
      number("advertLoadDelaySeconds", 1.0, 0.0, std::nullopt, "seconds an advert takes to load"),
      number("advertShowSeconds", 3.0, 0.0, std::nullopt, "seconds an advert stays on screen"),
      Settings::Definition{"analyticsMaxBytes", T::integer, Settings::Value(1 << 20),
                           "size cap of the analytics file, bytes", 1024.0, static_cast<double>(1 << 30),
                           nullptr},
      Settings::Definition{"achievementMissionsId",
                           T::text,
                           Settings::Value(std::string("missions-completed")),
                           "achievement advanced by each completed mission",
                           {},
                           {},
                           CheckAchievementId},
      Settings::Definition{"achievementChallengesId",
                           T::text,
                           Settings::Value(std::string("challenges-completed")),
                           "achievement advanced by each completed challenge",
                           {},
                           {},
                           CheckAchievementId},
      number("reminderMinutes", 60.0, 0.0, std::nullopt,
             "minutes away from the window before a reminder notification; 0: never"),
      Settings::Definition{"videoRecording",
                           T::flag,
                           Settings::Value(false),
                           "whether the menu's record button records the game to a video file",
                           {},
                           {},
                           nullptr},
      Settings::Definition{"cipherInitialKey",
                           T::text,
                           Settings::Value(std::string("k7Qz2x")),
                           "profile cipher key used until the device's replaces it",
                           {},
                           {},
                           CheckCipherKey},
  };
  return list;
}

// Lowers ASCII letters only and leaves other bytes alone, so the result does not depend on the
// locale. That is enough for the flag words: "ON" becomes "on".
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Precondition: at least one bound is set. The last return takes the maximum for granted, and with
// neither bound it would dereference an empty optional. For relayPort the result is "from 1 to
// 65535".
std::string RangeText(const Settings::Definition& definition) {
  auto show = [](double v) { return Settings::ValueToText(Settings::Value(v)); };
  if (definition.minimum && definition.maximum)
    return "from " + show(*definition.minimum) + " to " + show(*definition.maximum);
  if (definition.minimum) return show(*definition.minimum) + " or more";
  return show(*definition.maximum) + " or less";
}

// "" when value (already of the right type) is acceptable for the setting.
std::string Validate(const Settings::Definition& definition, const Settings::Value& value) {
  // Integers and numbers share one comparison as doubles, which hold every int exactly. Texts
  // leave through checkText, and flags have nothing to check.
  double numeric = 0;
  if (const int* i = std::get_if<int>(&value))
    numeric = *i;
  else if (const double* d = std::get_if<double>(&value))
    numeric = *d;
  else if (const std::string* t = std::get_if<std::string>(&value))
    return definition.checkText ? definition.checkText(*t) : std::string();
  else
    return {};
  // Both bounds are inclusive, so 1 and 65535 are valid ports. A NaN would pass both comparisons,
  // but ParseText has already refused it.
  if ((definition.minimum && numeric < *definition.minimum) ||
      (definition.maximum && numeric > *definition.maximum))
    return "must be " + RangeText(definition);
  return {};
}

std::string Article(Settings::Type type) {
  return type == Settings::Type::integer ? "an " : "a ";
}

// Converts command-line text to the setting's type; nullopt with the reason when it does not fit.
std::optional<Settings::Value> ParseText(const Settings::Definition& definition, const std::string& text,
                                         std::string& error) {
  // Gives "must be an integer" or "must be a number". The callers put the setting's name and the
  // text in front, so each reason here is only the end of a sentence.
  const std::string expected =
      std::string("must be ") + Article(definition.type) + Settings::TypeName(definition.type);
  switch (definition.type) {
    case Settings::Type::text:
      // Any text converts, so "storeJournal=" sets an empty text; checkText is applied later, by
      // Validate.
      return Settings::Value(text);
    case Settings::Type::integer: {
      // Parsed wider than int so that a number too big for an int can still be told apart from
      // text that is no number at all. Beyond long long, from_chars reports an error and the
      // message names the type instead.
      long long value = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars stops at the first character it cannot use, so the end must be compared too:
      // "50x" would otherwise pass as 50. It also skips no leading spaces and takes no plus sign,
      // so " 50" and "+50" are refused.
      if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        error = expected;
        return std::nullopt;
      }
      // For relayPort, 3000000000 is refused here and 70000 later in Validate, both with "must be
      // from 1 to 65535". Without this test the cast below would change the value.
      if (value < INT_MIN || value > INT_MAX) {
        error = definition.minimum || definition.maximum ? "must be " + RangeText(definition) : expected;
        return std::nullopt;
      }
      return Settings::Value(static_cast<int>(value));
    }
    case Settings::Type::number: {
      double value = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars accepts "inf" and "nan" as doubles, hence the isfinite test. A value too large
      // for a double, such as 1e400, already fails through ec.
      if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        error = expected;
        return std::nullopt;
      }
      return Settings::Value(value);
    }
    case Settings::Type::flag: {
      const std::string word = Lower(text);
      if (word == "true" || word == "yes" || word == "on" || word == "1") return Settings::Value(true);
      if (word == "false" || word == "no" || word == "off" || word == "0") return Settings::Value(false);
      error = "must be a flag (true or false)";
      return std::nullopt;
    }
  }
  // Not reached for the four declared types, since each case above returns.
  return std::nullopt;
}

// Names what the file held, for FromJson's message. The order matters: is_number is also true for
// integers, so they must be tested first.
const char* JsonTypeName(const nlohmann::json& json) {
  if (json.is_number_integer()) return "an integer";
  if (json.is_number()) return "a number with a fraction";
  if (json.is_string()) return "a string";
  if (json.is_boolean()) return "true/false";
  if (json.is_null()) return "null";
  if (json.is_array()) return "a list";
  return "an object";
}

// Converts strictly by JSON type, with no reading of strings: "5055" in quotes is refused for an
// integer setting, and so is 5055.0, which JSON parsing keeps as a floating-point value. On
// failure the result is empty and error is set.
std::optional<Settings::Value> FromJson(const Settings::Definition& definition, const nlohmann::json& json,
                                        std::string& error) {
  std::optional<Settings::Value> value;
  switch (definition.type) {
    case Settings::Type::text:
      if (json.is_string()) value = Settings::Value(json.get<std::string>());
      break;
    case Settings::Type::integer:
      // The library keeps non-negative integers as unsigned when it parses them. They are tested
      // first because a value above the long long range would wrap if read as signed:
      // 18446744073709551615 would come out as -1.
      if (json.is_number_unsigned()) {
        auto v = json.get<unsigned long long>();
        if (v <= static_cast<unsigned long long>(INT_MAX)) value = Settings::Value(static_cast<int>(v));
      } else if (json.is_number_integer()) {
        auto v = json.get<long long>();
        if (v >= INT_MIN && v <= INT_MAX) value = Settings::Value(static_cast<int>(v));
      }
      // The type was right but the value does not fit an int, so the message gives the range.
      // Without this, the general message below would say "must be an integer, not an integer".
      if (!value && json.is_number_integer()) {
        error = "must be " + RangeText(definition);
        return std::nullopt;
      }
      break;
    case Settings::Type::number:
      // Integers count as numbers here: 60 in the file becomes 60.0.
      if (json.is_number()) value = Settings::Value(json.get<double>());
      break;
    case Settings::Type::flag:
      // Only JSON true and false will do; the words and digits that ParseText takes for flags are
      // not accepted in the file.
      if (json.is_boolean()) value = Settings::Value(json.get<bool>());
      break;
  }
  if (!value) {
    error = std::string("must be ") + Article(definition.type) + Settings::TypeName(definition.type) +
            ", not " + JsonTypeName(json);
  }
  return value;
}

}  // namespace

Settings::Settings() = default;

const std::vector<Settings::Definition>& Settings::Known() {
  // Built on the first call and never changed afterwards, so the pointers that Find and Effective
  // return into it stay valid.
  static const std::vector<Definition> definitions = MakeDefinitions();
  return definitions;
}

std::vector<std::string> Settings::KnownNames() {
  std::vector<std::string> names;
  for (const Definition& definition : Known()) names.push_back(definition.name);
  return names;
}

// Matches the exact name, case included: "relayport" is unknown. Callers must handle the null
// result.
const Settings::Definition* Settings::Find(const std::string& name) {
  for (const Definition& definition : Known())
    if (definition.name == name) return &definition;
  return nullptr;
}

const char* Settings::TypeName(Type type) {
  switch (type) {
    case Type::text:
      return "text";
    case Type::integer:
      return "integer";
    case Type::number:
      return "number";
    case Type::flag:
      return "flag";
  }
  return "?";
}

std::string Settings::ValueToText(const Value& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) return *text;
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  // to_chars writes the shortest form that reads back as the same double, so 65535.0 gives "65535"
  // and 1000000.0 gives "1e+06". That form needs at most 24 characters, well within the buffer.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(value));
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::vector<std::string> Settings::LoadFile(const std::string& path) {
  std::vector<std::string> problems;
  auto report = [&](const std::string& message) {
    problems.push_back(message);
    LogError(logOrigin, message);
  };
  // Cleared before anything can fail, so a later call with a missing or broken file also drops the
  // values of the earlier one. Overrides are left alone.
  fileValues_.clear();
  const std::string file = "'" + path + "'";
  if (!PathExists(path)) return problems;
  std::string error;
  std::optional<std::string> content = ReadWholeFile(path, maxFileBytes, &error);
  if (!content) {
    report("cannot read the settings file (" + error + "); all settings keep their defaults");
    return problems;
  }
  // Blank content is caught before parsing, because the JSON parser would report it as invalid.
  if (content->find_first_not_of(" \t\r\n") == std::string::npos)
    return problems;  // an empty file sets nothing
  std::optional<nlohmann::json> document = JsonFiles::Parse(*content, error);
  if (!document) {
    report("the settings file " + file + " is not valid JSON (" + error +
           "); all settings keep their defaults and the file is left as it is");
    return problems;
  }
  const nlohmann::json& json = *document;
  if (!json.is_object()) {
    report("the settings file " + file +
           " must hold a JSON object of settings; all settings keep their defaults");
    return problems;
  }
  // Entries are judged one by one: a bad one is reported and skipped, and the rest still take
  // effect.
  for (const auto& [name, entry] : json.items()) {
    const Definition* definition = Find(name);
    if (!definition) {
      report("the settings file " + file + " names an unknown setting '" + name + "'; it is ignored");
      continue;
    }
    std::optional<Value> value = FromJson(*definition, entry, error);
    // error is shared by all entries, but no stale reason survives: Validate overwrites it when
    // the conversion worked, and FromJson sets it when it did not.
    if (value) error = Validate(*definition, *value);
    if (!value || !error.empty()) {
      report("the settings file " + file + ": setting '" + name + "' " + error + "; using the default " +
             ValueToText(definition->defaultValue));
      continue;
    }
    fileValues_[name] = *value;
  }
  return problems;
}

std::string Settings::ApplyOverride(const std::string& assignment) {
  // Splits at the first '=', so the value may contain more of them: "browserCommand=a=b" sets
  // "a=b". A missing name, as in "=5", is refused.
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) return "--set expects name=value, got '" + assignment + "'";
  const std::string name = assignment.substr(0, equals);
  const std::string text = assignment.substr(equals + 1);
  const Definition* definition = Find(name);
  if (!definition) return "--set names an unknown setting '" + name + "' (see --help for the known settings)";
  std::string error;
  std::optional<Value> value = ParseText(*definition, text, error);
  if (value) error = Validate(*definition, *value);
  if (!value || !error.empty()) return "--set " + name + ": '" + text + "' " + error;
  // Reached only by accepted values, so a repeated --set replaces the earlier one while a failed
  // one leaves it in place.
  overrides_[name] = *value;
  return {};
}

// Picks the layer that wins. The type must match exactly, which is what lets the getters call
// std::get without a check. The pointer leads into this object's maps or the table, so it should
// be used before the next LoadFile or ApplyOverride; the getters copy the value at once.
const Settings::Value* Settings::Effective(const std::string& name, Type type) const {
  const Definition* definition = Find(name);
  if (!definition || definition->type != type) {
    LogError(logOrigin, "setting '" + name + "' is not a known " + TypeName(type) + " setting");
    return nullptr;
  }
  if (auto it = overrides_.find(name); it != overrides_.end()) return &it->second;
  if (auto it = fileValues_.find(name); it != fileValues_.end()) return &it->second;
  return &definition->defaultValue;
}

std::string Settings::GetText(const std::string& name) const {
  const Value* value = Effective(name, Type::text);
  return value ? std::get<std::string>(*value) : std::string();
}

// The fallback 0 can lie outside the setting's own range, as it does for relayPort, so a caller
// cannot count on the bounds after a wrong name.
int Settings::GetInt(const std::string& name) const {
  const Value* value = Effective(name, Type::integer);
  return value ? std::get<int>(*value) : 0;
}

// Does not convert from integer settings: GetNumber("relayPort") logs an error and gives 0.0.
double Settings::GetNumber(const std::string& name) const {
  const Value* value = Effective(name, Type::number);
  return value ? std::get<double>(*value) : 0.0;
}

// A misspelt name reads as false even when the intended setting, such as advertsEnabled, is true
// by default; only the log shows the difference.
bool Settings::GetFlag(const std::string& name) const {
  const Value* value = Effective(name, Type::flag);
  return value ? std::get<bool>(*value) : false;
}

}  // namespace dashra
