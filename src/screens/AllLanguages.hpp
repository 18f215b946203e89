#pragma once
// The localization table: per text key one text per language, in the order of the language list;
// the current language is Modules::indexLanguage. Texts come from content/text/texts.json, which
// holds every key in all eleven languages.

#include <array>
#include <map>
#include <string>
#include <vector>

namespace dashra {

class Text;

class AllLanguages {
 public:
  static constexpr int languageCount = 11;
  static constexpr const char* gameName = "Velmor & Quix Dashra: Endless Run";
  // Names as each language writes itself, two-letter codes and whether the game offers it.
  static const std::array<std::string, languageCount> listLanguage;
  static const std::array<std::string, languageCount> listLangShort;
  static const std::array<bool, languageCount> listSupport;

  // Position of a language code in listLangShort, -1 when it is not one.
  static int IndexOfCode(const std::string& code);
  // The two-letter code for a system language name ("Japanese" -> "JP"); "Null" when not listed.
  static std::string SystemLanguageToCode(const std::string& systemLanguage);

  // Loads the text table; false with messages (file, key, language) when it is malformed: a key
  // without eleven non-empty texts, or a translation that loses or adds a colour tag, a "{name}"
  // mark, a "?" or a line break of its English text. "{gameName}" and "{coinBonusInvite}" become
  // the title and the invitation bonus.
  static bool Load(const std::string& path, std::vector<std::string>& errors);
  // The text of a key in a language (English for a language out of range; the key itself when
  // the key is unknown, so a missing text is visible rather than blank).
  static std::string Get(const std::string& key, int language);
  // A label shows the text of a key in the current language, with that language's font slot.
  // Null label: nothing.
  static void Show(Text* label, const std::string& key);
  // Per-item texts of the grouped keys (characters, boards, mystery-box prizes).
  static std::string GetItem(const std::string& key, int item, int language);
  static size_t ItemCount(const std::string& key);
  static bool Has(const std::string& key);
  // The keys of one text per language (the grouped keys aside), in alphabetical order.
  static std::vector<std::string> Keys();
  // The grouped keys, in alphabetical order.
  static std::vector<std::string> GroupKeys();

 private:
  static inline std::map<std::string, std::vector<std::string>> texts_;
  static inline std::map<std::string, std::vector<std::vector<std::string>>> groups_;
};

}  // namespace dashra
