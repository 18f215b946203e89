/*
 * Keeps the game's texts in eleven languages and hands them out by key and language index. Load
 * checks a JSON file, fills in its marks and builds new tables on the side, which replace the
 * current ones only if the whole file passed. Lookups never fail: an unknown key comes back as
 * itself, and an unusable language index gives the English text. The language order is shared by
 * the lists here and by each list of texts in the file, so one index means the same language
 * throughout.
 */
#include "screens/AllLanguages.hpp"

#include <algorithm>
#include <iterator>

#include <nlohmann/json.hpp>

#include "core/Modules.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

// The three lists run in parallel, and a language keeps one position in all of them and in the
// file. English must stay at index 0: Load measures the translations against it and Pick falls
// back to it.
const std::array<std::string, AllLanguages::languageCount> AllLanguages::listLanguage = {
    "English", "Русский", "Français", "Deutsch", "Español",   "Português",
    "العربية", "日本語",  "한국어",   "中文",     "Tiếng Việt"};
const std::array<std::string, AllLanguages::languageCount> AllLanguages::listLangShort = {
    "EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};
const std::array<bool, AllLanguages::languageCount> AllLanguages::listSupport = {
    true, true, true, true, true, true, true, true, true, true, true};

// The match is exact and case-sensitive: "FR" gives 2, "fr" gives -1. Pick treats -1 as English.
int AllLanguages::IndexOfCode(const std::string& code) {
  for (int i = 0; i < languageCount; ++i)
    if (listLangShort[i] == code) return i;
  return -1;
}

// The codes reach beyond listLangShort: "French" gives "FR", which IndexOfCode finds at 2, while
// "English" gives "US", for which it returns -1. An unlisted name gives the text "Null", not an
// empty string.
std::string AllLanguages::SystemLanguageToCode(const std::string& systemLanguage) {
  static const std::map<std::string, std::string> COUTRY_CODES = {{"Afrikaans", "ZA"},
                                                                  {"Arabic", "SA"},
                                                                  {"Basque", "US"},
                                                                  {"Belarusian", "BY"},
                                                                  {"Bulgarian", "BJ"},
                                                                  {"Catalan", "ES"},
                                                                  {"Chinese", "CN"},
                                                                  {"Simplified Chinese", "CN"},
                                                                  {"Traditional Chinese", "CN"},
                                                                  {"Czech", "HK"},
                                                                  {"Danish", "DK"},
                                                                  {"Dutch", "BE"},
                                                                  {"English", "US"},
                                                                  {"Estonian", "EE"},
                                                                  {"Faroese", "FU"},
                                                                  {"Finnish", "FI"},
                                                                  {"French", "FR"},
                                                                  {"German", "DE"},
                                                                  {"Greek", "JR"},
                                                                  {"Hebrew", "IL"},
                                                                  {"Hungarian", "HU"},
                                                                  {"Icelandic", "IS"},
                                                                  {"Indonesian", "ID"},
                                                                  {"Italian", "IT"},
                                                                  {"Japanese", "JP"},
                                                                  {"Korean", "KR"},
                                                                  {"Latvian", "LV"},
                                                                  {"Lithuanian", "LT"},
                                                                  {"Norwegian", "NO"},
                                                                  {"Polish", "PL"},
                                                                  {"Portuguese", "PT"},
                                                                  {"Romanian", "RO"},
                                                                  {"Russian", "RU"},
                                                                  {"Serbo-Croatian", "SP"},
                                                                  {"Slovak", "SK"},
                                                                  {"Slovenian", "SI"},
                                                                  {"Spanish", "ES"},
                                                                  {"Swedish", "SE"},
                                                                  {"Thai", "TH"},
                                                                  {"Turkish", "TR"},
                                                                  {"Ukrainian", "UA"},
                                                                  {"Vietnamese", "VN"}};
  auto it = COUTRY_CODES.find(systemLanguage);
  return it == COUTRY_CODES.end() ? "Null" : it->second;
}

namespace {
// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty one matches at every position and the
// loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The values are put in when the file is loaded, so a later change of either one shows only after
// another Load.
std::string Compose(std::string text) {
  ReplaceAll(text, "{gameName}", AllLanguages::gameName);
  ReplaceAll(text, "{coinBonusInvite}", std::to_string(Modules::coinBonusInvite));
  return text;
}
}  // namespace

namespace {

// What a translation must keep of its English text, in any order (word order differs between
// languages): the colour tags (the labels colour the same words), the "{name}" marks filled in at
// load, the "?" the code fills with a number, and the line breaks the labels are laid out for.
std::vector<std::string> KeptMarks(const std::string& text) {
  // For example, "<b>{gameName}</b>?" yields "?" and "{gameName}"; the bold tags are not kept
  // marks.
  std::vector<std::string> marks;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '<' || c == '{') {
      const size_t end = text.find(c == '<' ? '>' : '}', k);
      // A bracket that is never closed counts as ordinary text, and the scan goes on with the next
      // character.
      if (end == std::string::npos) continue;
      std::string mark = text.substr(k, end - k + 1);
      if (c == '{' || mark.rfind("<color", 0) == 0 || mark == "</color>") marks.push_back(mark);
      // Jumping to the closing bracket keeps a "?" inside a tag or mark from being counted on its
      // own.
      k = end;
    } else if (c == '?' || c == '\n') {
      marks.emplace_back(1, c);
    }
  }
  // set_difference in Load needs sorted input. Repeats stay in the list, so a mark used twice in
  // English must appear twice in the translation.
  std::sort(marks.begin(), marks.end());
  return marks;
}

// A raw line break would split the error message in two, so it is named in words.
std::string Quoted(const std::string& mark) { return mark == "\n" ? "a line break" : "'" + mark + "'"; }

}  // namespace

// Returns true only when this call added no error. The checks go on after most errors, so one run
// can report many faults of the file.
bool AllLanguages::Load(const std::string& path, std::vector<std::string>& errors) {
  std::optional<nlohmann::json> document = JsonFiles::Read(path, errors);
  if (!document) return false;
  const nlohmann::json& json = *document;
  if (!json.is_object()) {
    errors.push_back(path + ": not a JSON object of text keys");
    return false;
  }
  // The caller's list may already hold errors from elsewhere; only those added after this point
  // make the load fail.
  size_t before = errors.size();
  std::map<std::string, std::vector<std::string>> texts;
  std::map<std::string, std::vector<std::vector<std::string>>> groups;
  // `where` names the key, and the item of a grouped key.
  auto readList = [&](const std::string& where, const nlohmann::json& v, std::vector<std::string>& out) {
    // The exact count is checked first because the code below reads v[0] and indexes by language.
    if (!v.is_array() || v.size() != static_cast<size_t>(languageCount)) {
      errors.push_back(path + ": " + where + ": expected a list of 11 texts (EN RU FR DE ES PT SA JP KR CN VN)");
      return;
    }
    // All the types are checked before the first get_ref, which throws when the value is not a
    // string.
    for (auto& e : v)
      if (!e.is_string()) {
        errors.push_back(path + ": " + where + ": every text must be a string");
        return;
      }
    const std::string& english = v[0].get_ref<const std::string&>();
    const std::vector<std::string> marks = KeptMarks(english);
    for (int language = 0; language < languageCount; ++language) {
      const std::string& text = v[static_cast<size_t>(language)].get_ref<const std::string&>();
      const std::string in = path + ": " + where + " in " + listLangShort[language] + ": ";
      if (text.empty()) {
        errors.push_back(in + "the text is empty");
        continue;
      }
      std::vector<std::string> kept = KeptMarks(text);
      std::vector<std::string> lost, added;
      // Repeats count here: two "?" in English against one in the translation leave one "?" in
      // `lost`. A misspelt "{gamename}" is reported twice, once as the missing "{gameName}" and
      // once as an added mark.
      std::set_difference(marks.begin(), marks.end(), kept.begin(), kept.end(), std::back_inserter(lost));
      std::set_difference(kept.begin(), kept.end(), marks.begin(), marks.end(), std::back_inserter(added));
      if (!lost.empty()) errors.push_back(in + Quoted(lost.front()) + " of the English text is missing");
      if (!added.empty()) errors.push_back(in + Quoted(added.front()) + " is not in the English text");
      // Compose must come after the comparison, because it replaces the very marks being compared.
      // A text with a mark error is still added, but the whole table is then dropped at the end of
      // Load.
      out.push_back(Compose(text));
    }
  };
  for (auto& [key, value] : json.items()) {
    if (key.rfind("//", 0) == 0) continue;  // comments
    // An object with "items" becomes a group, one list of languages per item. Any other value goes
    // to readList, which refuses it unless it is a list of eleven.
    if (value.is_object() && value.contains("items")) {
      auto& items = value["items"];
      if (!items.is_array()) {
        errors.push_back(path + ": " + key + ": 'items' must be a list");
        continue;
      }
      // The group is created even when "items" is empty, so Has finds the key while ItemCount
      // gives 0.
      auto& group = groups[key];
      for (size_t i = 0; i < items.size(); ++i) {
        std::vector<std::string> list;
        readList(key + "[" + std::to_string(i) + "]", items[i], list);
        group.push_back(std::move(list));
      }
    } else {
      readList(key, value, texts[key]);
    }
  }
  // A failed load leaves the current texts in place. Passing this point also means that each new
  // list has all eleven entries, which Pick relies on when it reads list[0].
  if (errors.size() != before) return false;
  texts_ = std::move(texts);
  groups_ = std::move(groups);
  return true;
}

namespace {
// The list must not be empty. An index below 0 or past the end, or an empty text, gives the
// English entry. The result refers into the list, and the callers return a copy of it.
const std::string& Pick(const std::vector<std::string>& list, int language) {
  if (language >= 0 && language < static_cast<int>(list.size()) && !list[language].empty())
    return list[language];
  return list[0];
}
}  // namespace

// Only single texts are searched: the key of a group comes back unchanged, just like an unknown
// one.
std::string AllLanguages::Get(const std::string& key, int language) {
  auto it = texts_.find(key);
  return it == texts_.end() ? key : Pick(it->second, language);
}

// A null label is skipped, so callers can pass optional labels unchecked. The font language is set
// together with the text, even where Get fell back to English.
void AllLanguages::Show(Text* label, const std::string& key) {
  if (!label) return;
  label->text = Get(key, Modules::indexLanguage);
  label->fontLanguage = Modules::indexLanguage;
}

// Items count from 0. An unknown group or an item out of range gives the key itself, and the range
// is tested before the item is indexed.
std::string AllLanguages::GetItem(const std::string& key, int item, int language) {
  auto it = groups_.find(key);
  if (it == groups_.end() || item < 0 || item >= static_cast<int>(it->second.size())) return key;
  return Pick(it->second[item], language);
}

// An unknown key counts as an empty group, so a loop up to this count simply does not run.
size_t AllLanguages::ItemCount(const std::string& key) {
  auto it = groups_.find(key);
  return it == groups_.end() ? 0 : it->second.size();
}

// True for single texts and groups alike, so it does not tell whether Get or GetItem is the one to
// call.
bool AllLanguages::Has(const std::string& key) {
  return texts_.count(key) || groups_.count(key);
}

// The keys come out in the map's sorted order, not in the order of the file; groups are listed by
// GroupKeys.
std::vector<std::string> AllLanguages::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, texts] : texts_) keys.push_back(key);
  return keys;
}

std::vector<std::string> AllLanguages::GroupKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, items] : groups_) keys.push_back(key);
  return keys;
}

}  // namespace dashra
