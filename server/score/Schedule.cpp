/*
 * Turns the schedule text into a Schedule, or into a list of everything found wrong with it. Load
 * reads the file and hands its text to Parse, which first has ParseJson build the document, then
 * reads the settings, and only then the two plans, because RecordCheck judges each record against
 * the item count and letters read before. Broken JSON or a root that is no object ends the work at
 * once; later problems are collected, and a single one is enough to withhold the schedule.
 * Plan::For then answers lookups from the checked records without checking them again.
 */
#include "Schedule.hpp"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TextChecks.hpp"
#include "online/ScoreProtocol.hpp"

namespace dashra::score {

namespace {

using nlohmann::json;

constexpr std::size_t maxScheduleBytes = std::size_t{16} << 20;
constexpr int maxNumberDigits = 9;  // what the game's digit-by-digit integer reading holds
// The largest value nine digits can write, so the digit limit and the value limit agree.
constexpr std::int64_t maxNumber = 999999999;
constexpr std::size_t maxWordLetters = 16;

// Empty fields are kept: "a;;b" gives "a", "" and "b", and an empty record gives one empty field,
// so the field count exposes a missing or surplus separator. The views point into the record's own
// text and must not outlive it.
std::vector<std::string_view> SplitFields(std::string_view record) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t end = record.find(ScoreProtocol::fieldSeparator, start);
    fields.push_back(
        record.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// What is wrong with a record; empty when it is a record the game can use.
class RecordCheck {
 public:
  RecordCheck(std::int64_t missionItemKinds, std::u32string letters)
      : missionItemKinds_(missionItemKinds), letters_(std::move(letters)) {}

  // Fields are numbered from 0 here and in the messages, so field 2 is the third. The first
  // problem found is the one returned. Fields 0 and 1 are free text, held only to the rules for
  // the whole record.
  std::string Mission(std::string_view record) const {
    auto fields = SplitFields(record);
    // Must come first: it proves that the fields indexed below exist.
    if (std::string problem = Common(record, fields, ScoreProtocol::missionFields); !problem.empty())
      return problem;
    auto item = ParseDigits(fields[2], maxNumberDigits, maxNumber);
    if (!item || *item >= missionItemKinds_) {
      return "field 2 (item index) is not a number below missionItemKinds (" +
             std::to_string(missionItemKinds_) + ")";
    }
    auto count = ParseDigits(fields[3], maxNumberDigits, maxNumber);
    if (!count || *count < 1) return "field 3 (count to collect) is not a number from 1";
    if (std::string problem = RewardKind(fields[4], 4); !problem.empty()) return problem;
    auto amount = ParseDigits(fields[5], maxNumberDigits, maxNumber);
    if (!amount || *amount < 1) return "field 5 (reward amount) is not a number from 1";
    return Storable(record);
  }

  // Common has to pass before the word is walked, since the loop ignores NextCodePoint's result
  // and relies on the text being valid UTF-8.
  std::string Challenge(std::string_view record) const {
    auto fields = SplitFields(record);
    if (std::string problem = Common(record, fields, ScoreProtocol::challengeFields); !problem.empty()) {
      return problem;
    }
    // Counts code points, not bytes, so a letter of several bytes is one towards the limit.
    std::size_t letters = 0;
    std::size_t at = 0;
    char32_t letter = 0;
    while (at < fields[2].size()) {
      NextCodePoint(fields[2], at, letter);  // the whole record is known to be valid UTF-8
      if (letters_.find(letter) == std::u32string::npos) {
        return "field 2 (word) has a letter that is not in \"letters\"";
      }
      ++letters;
    }
    if (letters < 1 || letters > maxWordLetters) {
      return "field 2 (word) does not have 1 to " + std::to_string(maxWordLetters) + " letters";
    }
    if (std::string problem = RewardKind(fields[3], 3); !problem.empty()) return problem;
    // Splits at the first comma: "5,10" gives 5 and 10, and "7,7" is a valid range of one value.
    // Without a comma both ends stay empty and the field is refused below.
    std::size_t comma = fields[4].find(',');
    std::optional<std::int64_t> low;
    std::optional<std::int64_t> high;
    if (comma != std::string_view::npos) {
      low = ParseDigits(fields[4].substr(0, comma), maxNumberDigits, maxNumber);
      high = ParseDigits(fields[4].substr(comma + 1), maxNumberDigits, maxNumber);
    }
    if (!low || !high || *high < *low) return "field 4 (reward range) is not \"a,b\" with numbers a <= b";
    return Storable(record);
  }

 private:
  static std::string Common(std::string_view record, const std::vector<std::string_view>& fields, int count) {
    if (!IsValidUtf8(record) || HasControlCharacter(record))
      return "not UTF-8 text without control characters";
    if (fields.size() != static_cast<std::size_t>(count)) {
      return "has " + std::to_string(fields.size()) + " ';'-separated fields, not " + std::to_string(count);
    }
    return {};
  }

  // Checked after the fields, so that a field's own fault is named first.
  static std::string Storable(std::string_view record) {
    if (record.find_first_not_of(ScoreProtocol::recordCharacters) == std::string_view::npos) return {};
    return "holds a character the game cannot keep (only digits, Latin letters and \";-.,/\")";
  }

  static std::string RewardKind(std::string_view field, int index) {
    // One digit at most, so a kind padded with a zero, such as "03", is refused too.
    auto kind = ParseDigits(field, 1, ScoreProtocol::rewardKinds - 1);
    if (!kind) {
      return "field " + std::to_string(index) + " (reward kind) is not 0 to " +
             std::to_string(ScoreProtocol::rewardKinds - 1);
    }
    return {};
  }

  std::int64_t missionItemKinds_;
  std::u32string letters_;
};

// "line L, column C" of a byte offset.
std::string Place(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Parses JSON, refusing a key given twice in one object (the library would keep only the last).
std::optional<json> ParseJson(std::string_view text, std::string& error) {
  // A stack with one set of keys for each object still open, so the same key may appear in
  // different objects, nested ones included.
  std::vector<std::set<std::string>> keysByObject;
  std::string duplicate;
  auto callback = [&](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) keysByObject.emplace_back();
    if (event == json::parse_event_t::object_end) keysByObject.pop_back();
    // Only the first duplicate is kept. Parsing goes on after it, so a syntax error later in the
    // text is reported instead of the duplicate.
    if (event == json::parse_event_t::key && !keysByObject.empty() && duplicate.empty() &&
        !keysByObject.back().insert(parsed.get<std::string>()).second) {
      duplicate = parsed.get<std::string>();
    }
    return true;
  };
  try {
    json document = json::parse(text, callback);
    if (!duplicate.empty()) {
      error = "the key \"" + duplicate + "\" is given twice in one object";
      return std::nullopt;
    }
    return document;
  } catch (const json::parse_error& problem) {
    // The library counts bytes from 1 and Place takes an offset from 0, so byte 5 becomes offset
    // 4; a byte of 0 is left as it is to keep the subtraction from wrapping.
    error = Place(text, problem.byte > 0 ? problem.byte - 1 : 0) + ": not JSON";
    return std::nullopt;
  } catch (const json::exception& problem) {
    // A number beyond a double's range ("1e999") is read whole and refused as out of range.
    error = "not JSON: " + std::string(problem.what());
    return std::nullopt;
  }
}

std::string Quoted(std::string_view key) {
  return "[\"" + std::string(key) + "\"]";
}

}  // namespace

// A listed date wins over the rotation. The returned view points into this plan's strings, so it
// is valid only while the schedule is alive and unchanged.
std::string_view Schedule::Plan::For(const CalendarDate& day, std::int64_t rotationStart) const {
  auto listed = dates.find(day.DayNumber());
  if (listed != dates.end()) return listed->second;
  if (rotation.empty()) return {};
  // Made signed before the remainder: with an unsigned size, a negative day difference would turn
  // into a huge positive number.
  auto size = static_cast<std::int64_t>(rotation.size());
  std::int64_t index = (day.DayNumber() - rotationStart) % size;
  // The remainder takes the sign of the day difference. With 3 entries, the day before the start
  // gives -1, which becomes 2, the last entry; three days before gives 0 and needs no correction.
  if (index < 0) index += size;
  return rotation[static_cast<std::size_t>(index)];
}

std::optional<Schedule> Schedule::Load(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    errors.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (text.str().size() > maxScheduleBytes) {
    errors.push_back(path + ": larger than " + std::to_string(maxScheduleBytes) + " bytes");
    return std::nullopt;
  }
  return Parse(text.str(), path, errors);
}

std::optional<Schedule> Schedule::Parse(std::string_view text, std::string_view origin,
                                        std::vector<std::string>& errors) {
  // The caller's list may already hold lines, so success is judged by whether it grew, not by
  // whether it is empty.
  const std::size_t errorsBefore = errors.size();
  auto fail = [&](const std::string& entry, const std::string& problem) {
    errors.push_back(std::string(origin) + ": " + entry + (entry.empty() ? "" : ": ") + problem);
  };
  std::string parseError;
  auto document = ParseJson(text, parseError);
  if (!document) {
    fail("", parseError);
    return std::nullopt;
  }
  if (!document->is_object()) {
    fail("", "not a JSON object");
    return std::nullopt;
  }
  // Refuses unknown names, so a misspelt setting is named in an error besides the one for the
  // setting it leaves missing.
  for (const auto& [key, value] : document->items()) {
    if (key != "missionItemKinds" && key != "letters" && key != "rotationStart" && key != "missions" &&
        key != "challenges") {
      fail(key, "unknown entry");
    }
  }

  std::int64_t missionItemKinds = 0;
  // contains() comes first because operator[] on a document that is not const would insert a null
  // entry for a missing key.
  const json* kinds = document->contains("missionItemKinds") ? &(*document)["missionItemKinds"] : nullptr;
  // A number written with a fraction, such as 5.0, is not an integer to the library and is
  // refused.
  if (!kinds || !kinds->is_number_integer() || kinds->get<std::int64_t>() < 1) {
    fail("missionItemKinds", "is not a whole number from 1");
  } else {
    missionItemKinds = kinds->get<std::int64_t>();
  }

  // If this setting or the item count is unusable, records that depend on it are reported as well,
  // so one bad setting can bring many error lines.
  std::u32string letters;
  const json* letterText = document->contains("letters") ? &(*document)["letters"] : nullptr;
  bool lettersUsable = letterText && letterText->is_string();
  if (lettersUsable) {
    const std::string& raw = letterText->get_ref<const std::string&>();
    std::size_t at = 0;
    char32_t letter = 0;
    while (lettersUsable && at < raw.size()) {
      // Each letter is one character of the game's text (one UTF-16 unit), and never a separator.
      lettersUsable = NextCodePoint(raw, at, letter) && letter > 0x20 && letter != 0x7F && letter <= 0xFFFF &&
                      letter != U';' && letter != U',';
      letters.push_back(letter);
    }
    // An empty text passes the loop without a fault and is caught here.
    lettersUsable = lettersUsable && !letters.empty();
  }
  if (!lettersUsable)
    fail("letters", "is not a text of letters (no separators, spaces or control characters)");

  Schedule schedule;
  std::optional<CalendarDate> start;
  const json* startText = document->contains("rotationStart") ? &(*document)["rotationStart"] : nullptr;
  if (startText && startText->is_string()) start = CalendarDate::Parse(startText->get<std::string>());
  if (!start) {
    fail("rotationStart", "is not a calendar date written year-month-day");
  } else {
    schedule.rotationStart_ = start->DayNumber();
  }

  RecordCheck check(missionItemKinds, letters);
  // Reads either section; `mission` picks the record check. A section that is an object but lacks
  // "rotation" or "dates" is accepted and leaves that part of the plan empty.
  auto readPlan = [&](const char* name, Plan& plan, bool mission) {
    if (!document->contains(name)) {
      fail(name, "is missing");
      return;
    }
    const json& section = (*document)[name];
    if (!section.is_object()) {
      fail(name, "is not an object");
      return;
    }
    // `record` is filled even when the check fails, so callers use it only after a true result.
    auto checkRecord = [&](const std::string& entry, const json& value, std::string& record) {
      if (!value.is_string()) {
        fail(entry, "is not a text");
        return false;
      }
      record = value.get<std::string>();
      std::string problem = mission ? check.Mission(record) : check.Challenge(record);
      if (!problem.empty()) {
        fail(entry, problem);
        return false;
      }
      return true;
    };
    for (const auto& [key, value] : section.items()) {
      std::string entry = std::string(name) + "." + key;
      if (key == "rotation") {
        if (!value.is_array()) {
          fail(entry, "is not a list");
          continue;
        }
        // A refused entry is left out, which would shift the later ones to other days, but its
        // error also keeps the whole schedule from being returned.
        for (std::size_t i = 0; i < value.size(); ++i) {
          std::string record;
          if (checkRecord(entry + "[" + std::to_string(i) + "]", value[i], record))
            plan.rotation.push_back(record);
        }
      } else if (key == "dates") {
        if (!value.is_object()) {
          fail(entry, "is not an object");
          continue;
        }
        // ParseJson compares keys as text, so two spellings of one day get past it; this map
        // compares day numbers. It is separate from plan.dates so that a day whose first record
        // was refused still counts as taken.
        std::map<std::int64_t, std::string> firstKey;
        for (const auto& [dateText, recordValue] : value.items()) {
          std::string dated = entry + Quoted(dateText);
          auto date = CalendarDate::Parse(dateText);
          if (!date) {
            fail(dated, "is not a calendar date written year-month-day");
            continue;
          }
          // When the day is already there, emplace changes nothing and returns the existing entry,
          // which supplies the other key for the message. The library iterates keys in sorted
          // order, so "earlier" means that order, not the file's.
          auto [earlier, added] = firstKey.emplace(date->DayNumber(), dateText);
          if (!added) {
            fail(dated, "is the same day as " + entry + Quoted(earlier->second));
            continue;
          }
          std::string record;
          if (checkRecord(dated, recordValue, record)) plan.dates.emplace(date->DayNumber(), record);
        }
      } else {
        fail(entry, "unknown entry");
      }
    }
  };
  readPlan("missions", schedule.missions_, true);
  readPlan("challenges", schedule.challenges_, false);

  // Reached with all problems gathered, so one run shows everything there is to correct in the
  // records.
  if (errors.size() != errorsBefore) return std::nullopt;
  return schedule;
}

}  // namespace dashra::score
