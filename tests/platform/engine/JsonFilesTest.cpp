/*
 * Feeds the JSON reader text at and beyond its limits and compares the whole error message,
 * including line and column. Refused texts run as a parameterised suite, and a separate test
 * covers text that only resembles a violation. The last test goes through PrefabLoader with real
 * files, to show that the same errors reach its result with the file's path in front.
 */
#include "platform/engine/JsonFiles.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {
namespace {

// All opening brackets come first, so the bracket at column n opens level n: with a limit of 128,
// the error falls on column 129.
std::string Nested(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

struct Refused {
  // This becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::string text;
  std::string error;
};

class JsonRefusedTest : public ::testing::TestWithParam<Refused> {};

TEST_P(JsonRefusedTest, TheErrorNamesLineAndColumn) {
  std::string error;
  EXPECT_FALSE(JsonFiles::Parse(GetParam().text, error));
  EXPECT_EQ(error, GetParam().error);
}

// Lines and columns count from 1 and point at the first character that cannot be accepted. In the
// hundred-thousand case the object is already level 1, so level 129 opens at column 128 of the
// second line. For "[1," the place is column 4, one past the end. A long number is cut to its
// first 40 characters in the message.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonRefusedTest,
    ::testing::Values(
        Refused{"number_past_double", R"({"advertFillRate": 1e999})",
                "line 1, column 20: the number 1e999 is too large"},
        Refused{"long_integer_past_double", "[\n " + std::string(400, '9') + "]",
                "line 2, column 2: the number " + std::string(40, '9') + "... is too large"},
        Refused{"one_level_too_deep", Nested(JsonFiles::maxDepth + 1),
                "line 1, column 129: arrays and objects nest deeper than 128 levels"},
        Refused{"a_hundred_thousand_levels", "{\"a\":\n" + Nested(100000) + "}",
                "line 2, column 128: arrays and objects nest deeper than 128 levels"},
        Refused{"syntax", "{\n  \"a\": 1,\n  \"b\" 2\n}",
                "line 3, column 7: syntax error while parsing object separator - unexpected number literal; "
                "expected ':'"},
        Refused{"end_of_input", "[1,",
                "line 1, column 4: syntax error while parsing value - unexpected end of "
                "input; expected '[', '{', or a literal"},
        Refused{"comment_where_none_allowed", "// settings\n{}",
                "line 1, column 1: syntax error while parsing value - invalid literal; last read: '/'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonFilesTest, WhatLooksLikeABoundButIsNotOneIsAccepted) {
  std::string error;
  EXPECT_TRUE(JsonFiles::Parse(Nested(JsonFiles::maxDepth), error)) << error;
  // Brackets and digits inside strings and comments are text, not nesting or numbers.
  const std::string quoted = "[\"" + std::string(500, '[') + " \\\" 1e999\", 1e-999, 1.7e308]";
  // The escaped quote does not end the string, so the 1e999 behind it is still text.
  std::optional<nlohmann::json> json = JsonFiles::Parse(quoted, error);
  ASSERT_TRUE(json) << error;
  // A number too small for a double becomes zero and is accepted; only one too large is refused.
  EXPECT_EQ((*json)[1], 0.0);
  EXPECT_TRUE(JsonFiles::Parse("/* [[[[ 1e999 */ // ]]]]\n{\"a\": [1]}", error, JsonFiles::Comments::allowed))
      << error;
}

TEST(JsonFilesTest, AContentFileTheLoaderCannotUseIsReportedWithItsPlace) {
  const std::string folder = ::testing::TempDir() + "/json-files-test";
  std::filesystem::create_directories(folder + "/folder.json");
  // Children within children: the loader's own walk would run out of stack long before the end.
  std::ofstream deep(folder + "/deep.json");
  // The opening text is 15 characters and 2 levels, and each repeat adds 27 characters and 2
  // levels. After 63 repeats the depth is 128, so the next brace, at 15 + 63 x 27 + 1 = 1717, is
  // one too many.
  deep << "{\"templates\": [";
  for (int i = 0; i < 50000; ++i) deep << "{\"name\": \"A\", \"children\": [";
  deep << "{\"name\": \"B\"}";
  for (int i = 0; i < 50000; ++i) deep << "]}";
  deep << "]}";
  // Closing flushes the text, so the loader reads the complete file.
  deep.close();
  Scene scene;
  PrefabLoader loader(scene, ComponentRegistry::Default());
  EXPECT_EQ(loader.LoadFile(folder + "/deep.json").errors,
            std::vector<std::string>{folder +
                                     "/deep.json: line 1, column 1717: arrays and objects nest deeper than "
                                     "128 levels"});
  // The same loader is used again, and its result must hold only the error of this second file.
  EXPECT_EQ(loader.LoadFile(folder + "/folder.json").errors,
            std::vector<std::string>{folder + "/folder.json: not a regular file"});
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dashra
