// Recordings as --replay reads them: what was written reads back, and a file that is not a
// recording of ours is refused with the place of the fault.

#include "app/RunRecording.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

TEST(RunRecordingTest, ARecordingReadsBackAsItWasWritten) {
  testing::TempFolder folder;
  RunRecording r;
  r.seed = 77;
  r.clockStart = {2026, 12, 23, 8, 30, 5};
  r.deviceIdentifier = "abc";
  r.systemLanguage = "Japanese";
  r.settings = {"relayPort=5055"};
  r.profile = {{"SaveCoin", std::string("120")}, {"SaveTotalUseGame", 4}};
  r.events = {{3, InputEvent::PointerDown({1, 2})}, {9, InputEvent::KeyDown(KeyCode::escape)}};
  r.frames = 600;
  std::string error;
  ASSERT_TRUE(r.Save(folder / "r.json", error)) << error;
  auto back = RunRecording::Load(folder / "r.json", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, 77u);
  EXPECT_EQ(back->clockStart, r.clockStart);
  EXPECT_EQ(back->profile, r.profile);
  EXPECT_EQ(back->settings, r.settings);
  ASSERT_EQ(back->events.size(), 2u);
  EXPECT_EQ(back->events[1].event.key, KeyCode::escape);
  EXPECT_EQ(back->frames, 600);

  testing::WriteBytes(folder / "bad.json", "{\"seed\": 1}");
  EXPECT_FALSE(RunRecording::Load(folder / "bad.json", error));
  EXPECT_NE(error.find("malformed recording"), std::string::npos);
}

TEST(RunRecordingTest, AFileThatIsNoRecordingIsRefusedWithTheReason) {
  testing::TempFolder folder;
  std::filesystem::create_directory(folder / "folder");
  testing::WriteBytes(folder / "deep.json",
                      "{\"seed\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  const std::pair<std::string, std::string> cases[] = {
      {folder / "folder", "cannot read '" + (folder / "folder") + "': Is a directory"},
      {folder / "deep.json",
       (folder / "deep.json") +
           ": not a recording (line 1, column 137: arrays and objects nest deeper than 128 levels)"},
  };
  for (const auto& [path, message] : cases) {
    std::string error;
    EXPECT_FALSE(RunRecording::Load(path, error)) << path;
    EXPECT_EQ(error, message);
  }
}

}  // namespace
}  // namespace dashra
