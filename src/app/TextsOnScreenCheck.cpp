/*
 * Checks the table's texts in two passes with one renderer. The first draws each text in each
 * language and both font slots and reports characters without a glyph. The second finds the prefab
 * labels whose layout text equals a key's English text and measures that key in each language
 * against the label's size. Problems are appended to the caller's list, and the result depends
 * only on those added here.
 */
#include "app/TextsOnScreenCheck.hpp"

#include <algorithm>
#include <map>

#include "app/GameContent.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Text.hpp"
#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/TextRenderer.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

// A text of the table: a key, and for the grouped keys a card.
struct TableText {
  std::string key;
  // -1 marks a plain key; 0 and up is the card's index within a grouped key.
  int item = -1;
  std::string In(int language) const {
    return item < 0 ? AllLanguages::Get(key, language) : AllLanguages::GetItem(key, item, language);
  }
  std::string Name() const { return item < 0 ? key : key + "[" + std::to_string(item) + "]"; }
};

// Flattens the table: a plain key gives one entry, and a grouped key with 3 cards gives three,
// with items 0, 1 and 2.
std::vector<TableText> TableTexts() {
  std::vector<TableText> texts;
  for (const std::string& key : AllLanguages::Keys()) texts.push_back({key});
  for (const std::string& key : AllLanguages::GroupKeys())
    for (size_t i = 0; i < AllLanguages::ItemCount(key); ++i) texts.push_back({key, static_cast<int>(i)});
  return texts;
}

}  // namespace

bool TextsOnScreenCheck::Run(const GameContent& content, const std::string& contentDir,
                             std::vector<std::string>& problems, Counts* counts) {
  // The list may already hold problems from loading the content, so the result compares sizes
  // instead of testing for empty.
  const size_t before = problems.size();
  const std::string table = contentDir + "/text/texts.json: ";
  FontLibrary fonts;
  std::string error;
  if (!fonts.Init(error)) {
    problems.push_back(table + "the text renderer cannot start to measure the texts: " + error);
    return false;
  }
  TextRenderer renderer(fonts);
  Counts counted;
  const std::vector<TableText> texts = TableTexts();
  auto where = [&table](const TableText& t, int language) {
    return table + t.Name() + " in " + AllLanguages::listLangShort[language] + ": ";
  };

  for (const TableText& t : texts)
    for (int language = 0; language < AllLanguages::languageCount; ++language)
      for (FontSlot slot : {FontSlot::a, FontSlot::b}) {
        // This pass looks only at glyph coverage, so one plain style at 16 pixels serves all
        // texts. With 10 texts and 3 languages, drawn ends at 10 x 3 x 2 = 60.
        TextStyle style;
        style.language = language;
        style.slot = slot;
        style.pixelSize = 16;
        style.outline = false;
        ++counted.drawn;
        if (int missing = renderer.Render(t.In(language), style)->missingGlyphs; missing > 0)
          problems.push_back(where(t, language) + std::to_string(missing) +
                             " character(s) missing from the font " + fonts.Face(language, slot).family +
                             ": " + t.In(language));
      }

  // Several keys can share one English text, and a label showing it is then checked against each
  // of them. The pointers stay valid because texts is const and outlives the map.
  std::map<std::string, std::vector<const TableText*>> byEnglish;
  for (const TableText& t : texts) byEnglish[t.In(0)].push_back(&t);
  if (content.prefabs)
    for (auto& [name, root] : content.prefabs->Templates())
      for (Text* label : root->GetComponentsInChildren<Text>(true)) {
        auto bound = byEnglish.find(label->text);
        const RectTransform* rt = label->GetNode().GetComponent<RectTransform>();
        if (bound == byEnglish.end() || !rt) continue;
        const Vector2 size = rt->Size();
        for (const TableText* t : bound->second)
          for (int language = 0; language < AllLanguages::languageCount; ++language) {
            // The label's own style is kept and only the language changes, so a translation is
            // measured as this label would lay it out.
            TextStyle style = TextStyle::Layout(*label, size.x, 1);
            style.language = language;
            auto r = renderer.Render(t->In(language), style);
            const int widest =
                r->lineWidths.empty() ? 0 : *std::max_element(r->lineWidths.begin(), r->lineWidths.end());
            // Lines stand lineHeight apart; the last one needs its em (the glyphs' box), not a
            // whole line's spacing.
            const int height = (r->lines - 1) * r->lineHeight + style.pixelSize;
            // A text that exactly fills the label fits. With pixelSize 16, lineHeight 20 and 3
            // lines the height is 2 x 20 + 16 = 56, so a label 56 high passes and one 55 high is
            // reported.
            ++counted.fitted;
            if (widest > size.x || height > size.y)
              problems.push_back(where(*t, language) + "overflows the label " + label->GetNode().Path() +
                                 " (" + std::to_string(widest) + " x " + std::to_string(height) +
                                 " pixels in " + std::to_string(static_cast<int>(size.x)) + " x " +
                                 std::to_string(static_cast<int>(size.y)) + "): " + t->In(language));
          }
      }
  // Written only after both passes; when the fonts fail to start, the caller's counts stay as they
  // were.
  if (counts) *counts = counted;
  return problems.size() == before;
}

}  // namespace dashra
