/*
 * Loads model recipes from JSON documents and directories and checks both what is kept and what is
 * reported. Each load returns false if anything was wrong, adds its messages to the caller's list
 * and still keeps the valid models, so the tests look at the return value, the list and Find
 * together. Bad fields run as a parameterised suite of one document and one expected message each.
 * The directory tests write temporary files or read the project's own models.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/engine/ModelLibrary.hpp"

namespace dashra {
namespace {

using Json = nlohmann::json;

// Compares whole messages, not parts of them, so a change of wording or field path in the library
// fails the tests that use it.
bool HasError(const std::vector<std::string>& errors, const std::string& text) {
  return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e == text; });
}

TEST(ModelLibraryTest, ReadsEveryFieldOfAPart) {
  ModelLibrary library;
  std::vector<std::string> errors;
  Json doc = Json::parse(R"({ "models": [ { "name": "coin", "parts": [
      { "shape": "cylinder", "size": [0.8, 0.1, 0.8], "position": [1, 2, 3], "rotation": [90, 0, 0],
        "color": "#ff8000", "segments": 16, "emissive": true },
      { "shape": "wedge" } ] } ] })");
  ASSERT_TRUE(library.LoadJson(doc, "props.json", errors));
  EXPECT_TRUE(errors.empty());
  const ModelRecipe* coin = library.Find("coin");
  ASSERT_NE(coin, nullptr);
  ASSERT_EQ(coin->parts.size(), 2u);
  const ModelPart& p = coin->parts[0];
  EXPECT_EQ(p.shape, ModelShape::cylinder);
  EXPECT_EQ(p.size, (Vector3{0.8f, 0.1f, 0.8f}));
  EXPECT_EQ(p.position, (Vector3{1, 2, 3}));
  EXPECT_EQ(p.rotation, (Vector3{90, 0, 0}));
  EXPECT_FLOAT_EQ(p.color.r, 1.0f);
  // The hex pair 80 is 128, and 128 / 255 is about 0.502, not one half.
  EXPECT_NEAR(p.color.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(p.color.b, 0.0f);
  EXPECT_EQ(p.segments, 16);
  EXPECT_TRUE(p.emissive);
  // Defaults of an almost empty part.
  const ModelPart& w = coin->parts[1];
  EXPECT_EQ(w.shape, ModelShape::wedge);
  // The second part names only its shape, so its size falls back to 1 on each axis.
  EXPECT_EQ(w.size, Vector3::One());
  EXPECT_FALSE(w.emissive);
  // The recipe remembers its file, the same kind of name that the duplicate error quotes as the
  // place of the first definition.
  EXPECT_EQ(coin->file, "props.json");
}

struct BadCase {
  const char* json;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the JSON for a failing case. It
// must stay in the namespace of BadCase to be found.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.json;
}

class ModelLibraryErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(ModelLibraryErrors, NamesFileModelAndField) {
  ModelLibrary library;
  std::vector<std::string> errors;
  EXPECT_FALSE(library.LoadJson(Json::parse(GetParam().json), "m.json", errors));
  // Other messages may stand beside the expected one; a failure prints the first of them, or
  // "nothing" for an empty list.
  EXPECT_TRUE(HasError(errors, GetParam().message)) << "got: " << (errors.empty() ? "nothing" : errors[0]);
  EXPECT_EQ(library.Find("a"), nullptr);  // a model with an error is left out
}

// A message runs from file to model to field, with the part's index in the path: the bad colour in
// the second part is 'parts[1].color'. A model without a name is called by its place, models[0],
// and an error in the list itself names no model. The limits are tried from just outside: an
// extent of 0, and 2 segments where 3 is the least.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelLibraryErrors,
    ::testing::Values(
        BadCase{R"({"models":[{"name":"a","parts":[{"shape":"pyramid"}]}]})",
                "m.json: a: field 'parts[0].shape': expected one of: box, cylinder, wedge, sphere, cone"},
        BadCase{R"({"models":[{"name":"a","parts":[{"size":[1,1,1]}]}]})",
                "m.json: a: field 'parts[0].shape': missing"},
        BadCase{R"({"models":[{"name":"a","parts":[{"shape":"box","size":[1,0,1]}]}]})",
                "m.json: a: field 'parts[0].size': every extent must be above 0"},
        BadCase{R"({"models":[{"name":"a","parts":[{"shape":"box","size":[1,1]}]}]})",
                "m.json: a: field 'parts[0].size': expected 3 numbers, each within ±10000"},
        BadCase{R"({"models":[{"name":"a","parts":[{"shape":"box"},{"shape":"box","color":"red"}]}]})",
                "m.json: a: field 'parts[1].color': expected a colour \"#rrggbb\", \"#rrggbbaa\" or 3-4 "
                "numbers 0..1"},
        BadCase{R"({"models":[{"name":"a","parts":[{"shape":"sphere","segments":2}]}]})",
                "m.json: a: field 'parts[0].segments': value 2 out of range [3, 64]"},
        BadCase{R"({"models":[{"name":"a","parts":[{"shape":"box","segments":8}]}]})",
                "m.json: a: field 'parts[0].segments': only round shapes have segments"},
        BadCase{R"({"models":[{"name":"a","parts":[{"shape":"box","colour":"#ffffff"}]}]})",
                "m.json: a: field 'parts[0].colour': unknown field"},
        BadCase{R"({"models":[{"name":"a","parts":[]}]})",
                "m.json: a: field 'parts': expected a non-empty list of parts"},
        BadCase{R"({"models":[{"name":"a","scale":2,"parts":[{"shape":"box"}]}]})",
                "m.json: a: field 'scale': unknown field"},
        BadCase{R"({"models":[{"parts":[{"shape":"box"}]}]})",
                "m.json: models[0]: field 'name': expected a non-empty text"},
        BadCase{R"({"models":{"name":"a"}})", "m.json: field 'models': expected a list"}));

TEST(ModelLibraryTest, ValidModelsOfAFileSurviveABadNeighbour) {
  ModelLibrary library;
  std::vector<std::string> errors;
  Json doc = Json::parse(R"({"models":[{"name":"good","parts":[{"shape":"box"}]},
                                       {"name":"bad","parts":[{"shape":"box","size":[-1,1,1]}]}]})");
  // False means that something was wrong, not that nothing was loaded: the good model is still
  // there afterwards.
  EXPECT_FALSE(library.LoadJson(doc, "m.json", errors));
  EXPECT_NE(library.Find("good"), nullptr);
  EXPECT_EQ(library.Find("bad"), nullptr);
  EXPECT_EQ(errors.size(), 1u);
}

TEST(ModelLibraryTest, DuplicateNameAcrossFilesKeepsTheFirst) {
  ModelLibrary library;
  std::vector<std::string> errors;
  EXPECT_TRUE(library.LoadJson(Json::parse(R"({"models":[{"name":"a","parts":[{"shape":"box"}]}]})"),
                               "one.json", errors));
  // Both loads go into one library, so the name is checked against models from earlier files as
  // well.
  EXPECT_FALSE(library.LoadJson(Json::parse(R"({"models":[{"name":"a","parts":[{"shape":"cone"}]}]})"),
                                "two.json", errors));
  EXPECT_TRUE(HasError(errors, "two.json: a: field 'name': already defined in one.json"));
  // The first definition was a box and the refused one a cone, so the shape shows which was kept.
  EXPECT_EQ(library.Find("a")->parts[0].shape, ModelShape::box);
}

TEST(ModelLibraryTest, DirectoryLoadsModelsSkipsOtherReadersAndReportsBrokenFiles) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  auto dir = std::filesystem::temp_directory_path() / ("dashra-models-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the directory is loaded.
  std::ofstream(dir / "a.json") << R"({"models":[{"name":"tile","parts":[{"shape":"box"}]}]})";
  // Valid JSON with no "models" list belongs to another reader and is passed over without an
  // error.
  std::ofstream(dir / "clips.json") << R"({"clips":[{"name":"run"}]})";
  std::ofstream(dir / "broken.json") << "{ not json";
  std::ofstream(dir / "notes.txt") << "ignored";
  ModelLibrary library;
  std::vector<std::string> errors;
  EXPECT_FALSE(library.LoadDirectory(dir.string(), errors));
  EXPECT_NE(library.Find("tile"), nullptr);
  EXPECT_EQ(library.Size(), 1u);
  // The n could still begin null, so the text first fails at the o, which is column 4.
  EXPECT_TRUE(
      HasError(errors, (dir / "broken.json").string() +
                           ": line 1, column 4: syntax error while parsing object key - invalid literal; "
                           "last read: '{ no'; expected string literal"))
      << errors.at(0);
  // A single error shows that neither the clips file nor the text file was reported.
  EXPECT_EQ(errors.size(), 1u);
  std::filesystem::remove_all(dir);

  // Cleared because loads add to the list; the count below must cover only the missing directory.
  errors.clear();
  EXPECT_FALSE(library.LoadDirectory((dir / "missing").string(), errors));
  EXPECT_EQ(errors.size(), 1u);
}

TEST(ModelLibraryTest, ShippedModelsAreValid) {
  ModelLibrary library;
  std::vector<std::string> errors;
  // The macro must expand to a string literal, since it is joined to the path at compile time.
  EXPECT_TRUE(library.LoadDirectory(DASHRA_SOURCE_DIR "/content/models", errors));
  // Each message becomes a failure of its own, so one run shows every problem in the models.
  for (auto& e : errors) ADD_FAILURE() << e;
  EXPECT_NE(library.Find("sampleCoin"), nullptr);
}

}  // namespace
}  // namespace dashra
