// Clips from content JSON: good clips load by name, bad ones are left out with a message that
// names the file, the clip and the field.

#include <gtest/gtest.h>

#include "platform/engine/AnimationClipLoader.hpp"
#include "platform/engine/AssetLibrary.hpp"

namespace dashra {
namespace {

// Small JSON texts go through AnimationClipLoader, and the checks look at both things it leaves
// behind: the ClipLoadResult with its errors and loaded names, and the AssetLibrary that clips are
// fetched from by name. Every test and every bad-clip case starts with a fresh library, so a clip
// found there cannot come from an earlier one.
TEST(AnimationClipLoaderTest, LoadsRotationsInDegreesPositionsAndScales) {
  AssetLibrary lib;
  auto json = nlohmann::json::parse(R"({"models": [], "clips": [
    {"name": "wave", "length": 2, "wrap": "loop", "tracks": [
      {"bone": "Arm", "rotation": [[0, 0, 0, 0], [2, 0, 0, 90]]},
      {"bone": "", "position": [[0, 0, 1, 0]], "scale": [[1, 2, 2, 2]]}]}]})");
  // The text is already parsed, so "test.json" is just the label that messages start with.
  ClipLoadResult r = AnimationClipLoader::LoadJson(json, "test.json", lib);
  ASSERT_TRUE(r.Ok()) << r.errors.front();
  ClipPtr clip = lib.Clip("wave");
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 2);
  EXPECT_EQ(clip->wrapMode, WrapMode::loop);
  ASSERT_EQ(clip->tracks.size(), 2u);
  // Keys are [time, x, y, z]. The rotation runs from 0 degrees at time 0 to 90 at time 2, so time
  // 1 gives 45; the tolerance covers the trip through a quaternion and back.
  Quaternion half = AnimationClip::SampleRotation(clip->tracks[0].rotations, 1);
  EXPECT_NEAR(half.EulerAngles().z, 45, 1e-3);
  EXPECT_EQ(clip->tracks[1].positions[0].value, (Vector3{0, 1, 0}));
  EXPECT_EQ(clip->tracks[1].scales[0].value, (Vector3{2, 2, 2}));
}

TEST(AnimationClipLoaderTest, BadClipsAreLeftOutWithMessagesNamingFileClipAndField) {
  struct Case {
    // Text of one JSON object, spliced into the clips array below.
    const char* clip;
    // A fragment to find in the first error, not the whole message.
    const char* message;
  };
  const Case cases[] = {
      {R"({"name": "a", "length": 0, "tracks": []})", "test.json: clip 'a': field 'length'"},
      {R"({"name": "b", "length": 1, "wrap": "bounce", "tracks": []})", "clip 'b': field 'wrap'"},
      {R"({"name": "c", "length": 1, "tracks": [{"bone": "X", "rotation": [[0, 1, 2]]}]})",
       "clip 'c': field 'tracks[0].rotation[0]'"},
      {R"({"name": "d", "length": 1, "tracks": [{"bone": "X", "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
       "times must not decrease"},
      {R"({"name": "e", "length": 1, "tracks": [{"bone": "X", "position": [[2, 0, 0, 0]]}]})",
       "lies outside the clip"},
      {R"({"name": "f", "length": 1, "tracks": [{"bone": "X"}]})", "needs rotation, position or scale"},
      {R"({"name": "g", "length": 1, "speed": 2, "tracks": []})", "clip 'g': field 'speed': unknown field"},
      {R"({"length": 1, "tracks": []})", "field 'name'"},
      {R"({"name": "h", "length": 1, "tracks": [{"bone": "X", "position": [[0, 0, 0, 0]]},
                                               {"bone": "X", "scale": [[0, 1, 1, 1]]}]})",
       "has two tracks"},
      {R"({"name": "i", "length": 1, "tracks": [{"bone": "X", "position": [[0, 0, 1e30, 0]]}]})",
       "clip 'i': field 'tracks[0].position[0]': expected [time, x, y, z] of four finite numbers"},
  };
  for (const Case& c : cases) {
    AssetLibrary lib;
    // The bad clip stands before the good one, so "good" loads only if the loader carries on after
    // a failure.
    auto json = nlohmann::json::parse(std::string(R"({"clips": [)") + c.clip +
                                      R"(, {"name": "good", "length": 1, "tracks": []}]})");
    ClipLoadResult r = AnimationClipLoader::LoadJson(json, "test.json", lib);
    ASSERT_FALSE(r.Ok()) << c.clip;
    EXPECT_NE(r.errors.front().find(c.message), std::string::npos) << r.errors.front();
    EXPECT_NE(lib.Clip("good"), nullptr) << "the rest of the file loads";
    EXPECT_EQ(r.loaded, std::vector<std::string>{"good"});
  }
}

// Both entries are valid alone and differ in length, which shows who wins: the first keeps the
// name with length 1, and the second becomes the single error.
TEST(AnimationClipLoaderTest, DuplicateNamesAndBadFilesAreReported) {
  AssetLibrary lib;
  auto json = nlohmann::json::parse(R"({"clips": [{"name": "x", "length": 1, "tracks": []},
                                                   {"name": "x", "length": 2, "tracks": []}]})");
  ClipLoadResult r = AnimationClipLoader::LoadJson(json, "test.json", lib);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("another clip has this name"), std::string::npos);
  EXPECT_FLOAT_EQ(lib.Clip("x")->length, 1);
  EXPECT_FALSE(AnimationClipLoader::LoadFile("/nonexistent/clips.json", lib).Ok());
  // Content without a "clips" list is an error, even though it parses as JSON.
  EXPECT_FALSE(AnimationClipLoader::LoadJson(nlohmann::json::parse(R"({"models": []})"), "m.json", lib).Ok());
}

}  // namespace
}  // namespace dashra
