// Every text of every language as the player sees it, drawn by the real text renderer with the
// fonts of its language: no character is missing from the fonts, and where a layout shows a text
// (a label whose English text is that key's), every language fits the label's rectangle.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/GameContent.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/TextRenderer.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {
namespace {

// A text of the table: a key, and for the grouped keys a card.
struct TableText {
  std::string key;
  int item = -1;
  std::string In(int language) const {
    return item < 0 ? AllLanguages::Get(key, language) : AllLanguages::GetItem(key, item, language);
  }
  std::string Name() const { return item < 0 ? key : key + "[" + std::to_string(item) + "]"; }
};

class TextsOnScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts = new FontLibrary();
    std::string error;
    ASSERT_TRUE(fonts->Init(error)) << error;
    scene = new Scene();
    content = new GameContent();
    std::vector<std::string> errors;
    ASSERT_TRUE(content->Load(*scene, DASHRA_SOURCE_DIR "/content", errors)) << errors.front();
    std::ifstream in(DASHRA_SOURCE_DIR "/content/text/texts.json");
    nlohmann::json table = nlohmann::json::parse(in);
    for (auto& [key, value] : table.items()) {
      if (key.rfind("//", 0) == 0) continue;
      if (value.is_object())
        for (size_t i = 0; i < value["items"].size(); ++i) texts.push_back({key, static_cast<int>(i)});
      else
        texts.push_back({key});
    }
  }
  static void TearDownTestSuite() {
    delete content;
    delete scene;
    delete fonts;
  }
  static inline FontLibrary* fonts = nullptr;
  static inline Scene* scene = nullptr;
  static inline GameContent* content = nullptr;
  static inline std::vector<TableText> texts;
  TextRenderer renderer{*fonts};
};

TEST_F(TextsOnScreenTest, EveryLanguageHasAGlyphForEveryCharacterInBothFonts) {
  ASSERT_GT(texts.size(), 130u);
  for (const TableText& t : texts)
    for (int language = 0; language < AllLanguages::languageCount; ++language)
      for (FontSlot slot : {FontSlot::a, FontSlot::b}) {
        TextStyle style;
        style.language = language;
        style.slot = slot;
        style.pixelSize = 16;
        style.outline = false;
        auto r = renderer.Render(t.In(language), style);
        EXPECT_EQ(r->missingGlyphs, 0)
            << t.Name() << " in " << AllLanguages::listLangShort[language] << ": " << t.In(language);
      }
}

TEST_F(TextsOnScreenTest, EveryLanguageFitsTheLabelThatShowsIt) {
  std::map<std::string, std::vector<const TableText*>> byEnglish;
  for (const TableText& t : texts) byEnglish[t.In(0)].push_back(&t);
  int checked = 0;
  for (auto& [name, root] : content->prefabs->Templates()) {
    for (Text* label : root->GetComponentsInChildren<Text>(true)) {
      auto bound = byEnglish.find(label->text);
      const RectTransform* rt = label->GetNode().GetComponent<RectTransform>();
      if (bound == byEnglish.end() || !rt) continue;
      Vector2 size = rt->Size();
      for (const TableText* t : bound->second)
        for (int language = 0; language < AllLanguages::languageCount; ++language) {
          TextStyle style = TextStyle::Layout(*label, size.x, 1);
          style.language = language;
          auto r = renderer.Render(t->In(language), style);
          int widest = 0;
          for (int w : r->lineWidths) widest = std::max(widest, w);
          // Lines stand lineHeight apart; the last one needs its em (the glyphs' box), not a
          // whole line's spacing.
          int height = (r->lines - 1) * r->lineHeight + style.pixelSize;
          ++checked;
          EXPECT_LE(widest, size.x) << label->GetNode().Path() << " " << t->Name() << " in "
                                    << AllLanguages::listLangShort[language] << ": " << t->In(language);
          EXPECT_LE(height, size.y) << label->GetNode().Path() << " " << t->Name() << " in "
                                    << AllLanguages::listLangShort[language] << ": " << t->In(language);
        }
    }
  }
  EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace dashra
