// Changing the language on the menu, as the language list does when a language is picked: every
// label of the menu that shows a text of the table shows it at once in the new language, drawn
// with that language's fonts, with no label left in the old one.

#include <gtest/gtest.h>

#include "core/Modules.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/PageMainGame.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

// The keys of the table whose English text is `english` (several keys may read the same).
std::vector<std::string> KeysReading(const std::string& english) {
  std::vector<std::string> keys;
  for (const std::string& key : AllLanguages::Keys())
    if (!english.empty() && AllLanguages::Get(key, 0) == english) keys.push_back(key);
  return keys;
}

TEST(MenuLanguageTest, EveryMenuLabelShowsThePickedLanguageAtOnce) {
  GameHarness game;
  game.Launch();
  Node* menu = game.Find("containUIMenu");
  ASSERT_TRUE(GameHarness::Shown(menu));
  struct Shown {
    Text* label;
    std::vector<std::string> keys;
  };
  std::vector<Shown> labels;
  for (Text* label : menu->GetComponentsInChildren<Text>(true)) {
    std::vector<std::string> keys = KeysReading(label->text);
    if (!keys.empty()) labels.push_back({label, keys});
  }
  ASSERT_GE(labels.size(), 8u) << "the menu's buttons and the tap-to-play line";
  for (int language : {6, 1, 3, 7, 8, 9, 10, 0}) {
    SCOPED_TRACE(AllLanguages::listLangShort[language]);
    Modules::indexLanguage = language;
    PageMainGame::Instance->ChangeAllLanguage();
    game.Frames(1);
    for (const Shown& s : labels) {
      const std::string& path = s.label->GetNode().Path();
      bool translated = false;
      for (const std::string& key : s.keys) translated |= s.label->text == AllLanguages::Get(key, language);
      EXPECT_TRUE(translated) << path << " shows '" << s.label->text << "'";
      EXPECT_EQ(s.label->fontLanguage, language) << path;
    }
  }
}

}  // namespace
}  // namespace dashra
