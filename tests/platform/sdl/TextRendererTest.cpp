#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sdl/FontLibrary.hpp"
#include "platform/sdl/TextRenderer.hpp"

namespace dashra {
namespace {

class TextRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fonts = new FontLibrary();
    std::string error;
    ASSERT_TRUE(fonts->Init(error)) << error;
  }
  static void TearDownTestSuite() {
    delete fonts;
    fonts = nullptr;
  }
  static FontLibrary* fonts;
  TextRenderer renderer{*fonts};
};
FontLibrary* TextRendererTest::fonts = nullptr;

struct Sample {
  int language;
  const char* text;
};

void PrintTo(const Sample& s, std::ostream* os) {
  *os << "language " << s.language;
}

// One line per language, with the letters each script needs (accents, Cyrillic, CJK, Vietnamese tones).
const Sample kSamples[] = {
    {0, "Tap to play! 1234"},
    {1, "Нажмите, чтобы играть: Русский"},
    {2, "Touchez pour jouer — Français, œuf"},
    {3, "Tippen zum Spielen: Größe, Schlüssel"},
    {4, "¡Toca para jugar! Español, mañana"},
    {5, "Toque para jogar: Português, corações"},
    {6, "انقر للعب عربى"},
    {7, "タップしてプレイ 日本語"},
    {8, "탭하여 플레이 한국어"},
    {9, "点击开始游戏 中文"},
    {10, "Chạm để chơi: Tiếng Việt, ưu đãi"},
};

class TextRendererLanguages : public TextRendererTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(TextRendererLanguages, EveryGlyphIsFoundInBothSlots) {
  for (FontSlot slot : {FontSlot::a, FontSlot::b}) {
    TextStyle style;
    style.language = GetParam().language;
    style.slot = slot;
    auto r = renderer.Render(GetParam().text, style);
    EXPECT_EQ(r->missingGlyphs, 0) << GetParam().text;
    ASSERT_TRUE(r->image.Valid());
    // Something was drawn: a fair share of opaque pixels.
    size_t ink = 0;
    for (size_t i = 3; i < r->image.rgba.size(); i += 4) ink += r->image.rgba[i] > 128;
    EXPECT_GT(ink, r->image.rgba.size() / 4 / 20);
  }
}

INSTANTIATE_TEST_SUITE_P(All, TextRendererLanguages, ::testing::ValuesIn(kSamples));

TEST_F(TextRendererTest, ArabicRunsRightToLeftAndJoins) {
  TextStyle style;
  style.language = 6;
  auto r = renderer.Render("انقر للعب", style);
  ASSERT_EQ(r->pieces.size(), 2u);
  EXPECT_TRUE(r->rightToLeft);
  const TextPiece& first = *std::min_element(
      r->pieces.begin(), r->pieces.end(), [](auto& a, auto& b) { return a.logicalIndex < b.logicalIndex; });
  const TextPiece& second = *std::max_element(
      r->pieces.begin(), r->pieces.end(), [](auto& a, auto& b) { return a.logicalIndex < b.logicalIndex; });
  EXPECT_GT(first.x, second.x);  // the first word read stands on the right
  EXPECT_TRUE(first.rightToLeft);
  // Joined letters take less room than the same letters standing alone.
  int isolated = 0;
  for (const char* letter : {"ا", "ن", "ق", "ر"})
    isolated += renderer.Render(letter, style)->pieces.at(0).width;
  EXPECT_LT(first.width, isolated);
}

TEST_F(TextRendererTest, NumbersInsideArabicStayLeftToRight) {
  TextStyle style;
  style.language = 6;
  auto r = renderer.Render("لديك 5000 عملة", style);
  ASSERT_EQ(r->pieces.size(), 3u);
  // Visual order from the left: the last word, the number, the first word.
  std::vector<TextPiece> byX = r->pieces;
  std::sort(byX.begin(), byX.end(), [](auto& a, auto& b) { return a.x < b.x; });
  EXPECT_EQ(byX[1].text, "5000");
  EXPECT_FALSE(byX[1].rightToLeft);
  EXPECT_GT(byX[2].logicalIndex, -1);
  EXPECT_LT(byX[2].logicalIndex, byX[0].logicalIndex);
}

// Ink of a rendered picture: the columns that hold any opaque pixel in the rows [top, bottom).
std::vector<bool> InkColumns(const Texture& t, int top, int bottom) {
  std::vector<bool> ink(static_cast<size_t>(t.width), false);
  for (int y = std::max(0, top); y < std::min(t.height, bottom); ++y)
    for (int x = 0; x < t.width; ++x)
      if (t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + 3] > 128) ink[static_cast<size_t>(x)] = true;
  return ink;
}

// The highest row with ink.
int TopInkRow(const Texture& t) {
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x)
      if (t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + 3] > 128) return y;
  return t.height;
}

TEST_F(TextRendererTest, ArabicLettersTakeTheirJoinedFormsAndTheFirstStandsAtTheRight) {
  TextStyle style;
  style.language = 6;
  style.pixelSize = 48;
  style.outline = false;
  // Three beh joined: the same picture as the initial, medial and final forms written out, and not
  // the picture of three beh standing alone.
  auto joined = renderer.Render("ببب", style);
  auto forms = renderer.Render("\uFE91\uFE92\uFE90", style);
  auto isolated = renderer.Render("\uFE8F\uFE8F\uFE8F", style);
  ASSERT_EQ(joined->missingGlyphs + forms->missingGlyphs + isolated->missingGlyphs, 0);
  ASSERT_EQ(joined->image.width, forms->image.width);
  ASSERT_EQ(joined->image.height, forms->image.height);
  size_t differ = 0;
  for (size_t k = 3; k < joined->image.rgba.size(); k += 4)
    differ += std::abs(joined->image.rgba[k] - forms->image.rgba[k]) > 64;
  EXPECT_LT(differ, joined->image.rgba.size() / 4 / 100);
  EXPECT_LT(joined->image.width, isolated->image.width * 3 / 4);
  // Alef, the first letter read, is the only tall one: its stroke is at the right end of the word.
  auto word = renderer.Render("اببب", style);
  const int top = TopInkRow(word->image);
  std::vector<bool> tall = InkColumns(word->image, top, top + style.pixelSize / 6);
  int tallFrom = static_cast<int>(std::find(tall.begin(), tall.end(), true) - tall.begin());
  EXPECT_GT(tallFrom, word->image.width * 2 / 3);
}

struct DirectionCase {
  const char* name;
  int language;
  const char* text;
  // Per line, the words from left to right.
  std::vector<std::vector<std::string>> visual;
};

void PrintTo(const DirectionCase& c, std::ostream* os) {
  *os << c.name;
}

class TextRendererDirection : public TextRendererTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(TextRendererDirection, PiecesStandInReadingOrder) {
  TextStyle style;
  style.language = GetParam().language;
  auto r = renderer.Render(GetParam().text, style);
  EXPECT_EQ(r->missingGlyphs, 0);
  // A word is pieces that follow each other in the text (a word may need several fonts).
  std::vector<TextPiece> logical = r->pieces;
  std::sort(logical.begin(), logical.end(), [](auto& a, auto& b) { return a.logicalIndex < b.logicalIndex; });
  struct Word {
    int line, left;
    std::string text;
  };
  std::vector<Word> words;
  for (size_t k = 0; k < logical.size(); ++k) {
    const TextPiece& p = logical[k];
    if (k > 0 && p.logicalIndex == logical[k - 1].logicalIndex + 1 && p.line == words.back().line) {
      words.back().text += p.text;
      words.back().left = std::min(words.back().left, p.x);
    } else {
      words.push_back({p.line, p.x, p.text});
    }
  }
  std::sort(words.begin(), words.end(), [](auto& a, auto& b) { return a.left < b.left; });
  std::vector<std::vector<std::string>> visual(static_cast<size_t>(r->lines));
  for (const Word& w : words) visual[static_cast<size_t>(w.line)].push_back(w.text);
  EXPECT_EQ(visual, GetParam().visual);
}

const DirectionCase kDirections[] = {
    // A number does not decide the direction: the paragraph is Arabic, read from the right.
    {"NumberFirstInArabic", 6, "+300 عملة", {{"عملة", "+300"}}},
    {"NumberFirstInEnglish", 0, "+300 coins", {{"+300", "coins"}}},
    // Each line is a paragraph of its own: a Latin name above Arabic lines.
    {"LinesTakeTheirOwnDirection",
     6,
     "Tourister 2000\nالطول: 75 سم",
     {{"Tourister", "2000"}, {"سم", "75", "الطول:"}}},
    // A bracket in an Arabic word is drawn by the font that has it, next to the letters.
    {"BracketsInArabic", 6, "(من الجولة)", {{"الجولة)", "(من"}}},
};

INSTANTIATE_TEST_SUITE_P(All, TextRendererDirection, ::testing::ValuesIn(kDirections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRendererTest, LeftAlignedArabicIsRightAligned) {
  for (int language : {0, 6}) {
    TextStyle style;
    style.language = language;
    style.alignment = TextAlignment::middleLeft;
    auto r =
        renderer.Render(language == 6 ? "المنافسون\nمن الجولة التالية" : "RIVALS\nfrom the next run", style);
    ASSERT_EQ(r->lines, 2);
    EXPECT_EQ(r->alignment, language == 6 ? TextAlignment::middleRight : TextAlignment::middleLeft);
    const TextPiece& shortLine = *std::min_element(r->pieces.begin(), r->pieces.end(),
                                                   [](auto& a, auto& b) { return a.line < b.line; });
    const int shortWidth = r->lineWidths[0];
    ASSERT_LT(shortWidth, r->lineWidths[1]);
    int left = r->image.width, right = 0;
    for (const TextPiece& p : r->pieces)
      if (p.line == shortLine.line) {
        left = std::min(left, p.x);
        right = std::max(right, p.x + p.width);
      }
    // The shorter first line starts at the left edge in English and ends at the right in Arabic.
    if (language == 6)
      EXPECT_GE(right, r->image.width - 4);
    else
      EXPECT_LE(left, 4);
    // Centred and right-aligned texts (numbers at a right edge) stay where they are.
    for (TextAlignment kept : {TextAlignment::upperCenter, TextAlignment::lowerRight}) {
      style.alignment = kept;
      EXPECT_EQ(renderer.Render("المنافسون", style)->alignment, kept);
    }
  }
}

TEST_F(TextRendererTest, ColourTagsColourTheirPieceOnly) {
  TextStyle style;
  style.color = Color::White();
  auto r = renderer.Render(
      "Unlock <color=green>Max</color> now <color=#ff8000>!</color> <color=nope>x</color>", style);
  std::vector<std::string> texts;
  for (auto& p : r->pieces) texts.push_back(p.text);
  ASSERT_GE(r->pieces.size(), 5u);
  auto find = [&](const std::string& t) {
    return *std::find_if(r->pieces.begin(), r->pieces.end(), [&](auto& p) { return p.text == t; });
  };
  EXPECT_EQ(find("Max").color, (Color{0, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(find("Unlock").color, Color::White());
  EXPECT_FLOAT_EQ(find("!").color.g, 128 / 255.0f);
  // An unknown colour is not a tag: it is shown as written.
  EXPECT_NE(std::find_if(r->pieces.begin(), r->pieces.end(),
                         [](auto& p) { return p.text.find("<color=nope>") != std::string::npos; }),
            r->pieces.end());
}

TEST_F(TextRendererTest, WrapsAtSpacesAndBetweenChineseCharacters) {
  TextStyle style;
  style.pixelSize = 24;
  style.wrapWidth = 200;
  auto r = renderer.Render("While running, you will see different items on your way.", style);
  EXPECT_GT(r->lines, 1);
  for (int w : r->lineWidths) EXPECT_LE(w, 200);
  auto explicitBreak = renderer.Render("Double tap to\nuse HOVERBOARD", TextStyle{});
  EXPECT_EQ(explicitBreak->lines, 2);
  style.language = 9;
  auto cjk = renderer.Render("在跑步的时候你会看到路上有不同的物品把它们捡起来", style);
  EXPECT_GT(cjk->lines, 1);
  for (int w : cjk->lineWidths) EXPECT_LE(w, 200);
}

TEST_F(TextRendererTest, FallsBackToAFontThatHasTheCharacters) {
  TextStyle style;  // English font, Japanese name
  auto r = renderer.Render("Player 日本 Ωmega", style);
  EXPECT_EQ(r->missingGlyphs, 0);
  auto none = renderer.Render("\xF4\x8F\xBF\xBD", style);  // a private-use character no font has
  EXPECT_EQ(none->missingGlyphs, 1);
  auto broken = renderer.Render(std::string("ok \xFF\xFE end"), style);  // malformed bytes still lay out
  EXPECT_GE(broken->pieces.size(), 2u);
}

TEST_F(TextRendererTest, CachesByTextAndStyle) {
  TextStyle style;
  auto a = renderer.Render("123", style);
  auto b = renderer.Render("123", style);
  EXPECT_EQ(a.get(), b.get());
  style.pixelSize = 40;
  auto c = renderer.Render("123", style);
  EXPECT_NE(a.get(), c.get());
  EXPECT_GT(c->image.height, a->image.height);
  EXPECT_EQ(renderer.Rasterised(), 2u);
  for (int i = 0; i < 5; ++i) renderer.EndFrame(2);
  EXPECT_EQ(renderer.CacheSize(), 0u);
}

TEST_F(TextRendererTest, GradientRunsFromTopColourToBottomColour) {
  TextStyle style;
  style.pixelSize = 64;
  style.outline = false;
  style.color = {1, 0, 0, 1};
  style.useGradient = true;
  style.gradientEnd = {0, 0, 1, 1};
  auto r = renderer.Render("HH", style);
  const Texture& t = r->image;
  auto firstInk = [&](bool fromTop) {
    for (int k = 0; k < t.height; ++k) {
      int y = fromTop ? k : t.height - 1 - k;
      for (int x = 0; x < t.width; ++x)
        if (t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + 3] == 255)
          return &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
    }
    return static_cast<const std::uint8_t*>(nullptr);
  };
  const std::uint8_t* top = firstInk(true);
  const std::uint8_t* bottom = firstInk(false);
  ASSERT_TRUE(top && bottom);
  EXPECT_GT(top[0], top[2]);
  EXPECT_GT(bottom[2], bottom[0]);
}

// Each face opened at a size holds its tables (megabytes for the CJK collections): a text opens
// only the fonts its characters need, the language's own first.
TEST_F(TextRendererTest, ATextOpensOnlyTheFontsItsCharactersNeed) {
  FontLibrary own;
  std::string error;
  ASSERT_TRUE(own.Init(error)) << error;
  TextRenderer texts{own};
  TextStyle style;
  style.pixelSize = 31;
  style.outline = false;  // an outline is a font of its own at each size
  EXPECT_EQ(texts.Render("SCORE 0012345", style)->missingGlyphs, 0);
  EXPECT_EQ(own.OpenFonts(), 1u) << "a Latin text";
  style.pixelSize = 33;
  EXPECT_EQ(texts.Render("SCORE 0012346", style)->missingGlyphs, 0);
  EXPECT_EQ(own.OpenFonts(), 2u) << "the same text at another size";
  const size_t faces = own.Fallbacks(0, FontSlot::a).size();
  ASSERT_GT(faces, 2u);
  EXPECT_EQ(texts.Render("SCORE 中文", style)->missingGlyphs, 0);
  EXPECT_GT(own.OpenFonts(), 2u) << "a CJK character needs a fallback";
  EXPECT_LT(own.OpenFonts(), 1 + faces) << "the fallbacks after the one that has it stay closed";
}

}  // namespace
}  // namespace dashra
