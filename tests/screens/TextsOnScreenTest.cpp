// Every text of every language as the player sees it, drawn by the real text renderer with the
// fonts of its language: no character is missing from the fonts, and where a layout shows a text
// (a label whose English text is that key's), every language fits the label's rectangle. The
// check is the content check's own (dashra --check-content).

#include <gtest/gtest.h>

#include "app/GameContent.hpp"
#include "app/TextsOnScreenCheck.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {
namespace {

TEST(TextsOnScreenTest, EveryTextHasItsGlyphsAndFitsEveryLabelThatShowsItInEveryLanguage) {
  Scene scene;
  GameContent content;
  std::vector<std::string> errors;
  ASSERT_TRUE(content.Load(scene, DASHRA_SOURCE_DIR "/content", errors)) << errors.front();
  std::vector<std::string> problems;
  TextsOnScreenCheck::Counts counts;
  TextsOnScreenCheck::Run(content, DASHRA_SOURCE_DIR "/content", problems, &counts);
  EXPECT_EQ(problems, std::vector<std::string>{});
  // Every key and card in eleven languages and two fonts; the labels of the layouts.
  EXPECT_GT(counts.drawn, 130 * 11 * 2);
  EXPECT_GT(counts.fitted, 500);
}

}  // namespace
}  // namespace dashra
