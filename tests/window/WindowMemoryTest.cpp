// The game's window opens as the player left it: its size and fullscreen state are remembered in
// the profile folder across launches, and a remembered value that is not usable gives the default.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/ServicesTestSupport.hpp"
#include "support/ReadPng.hpp"
#include "support/VirtualDisplay.hpp"

namespace dashra {
namespace {

class WindowMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!display.Ensure(error)) GTEST_SKIP() << "no display: " << error;
  }
  // The game in a window until it quits by itself; its exit code.
  int Play(const std::string& arguments) {
    // The window libraries (fontconfig, dbus) keep caches to the end that leak checks would report.
    const std::string command = "env ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + folder.Path() +
                                "/data XDG_CONFIG_HOME=" + folder.Path() +
                                "/config " DASHRA_BINARY_DIR "/dashra " + arguments + " >>" +
                                (folder / "out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The size of the window's picture at frame 5 of a launch without --size.
  std::pair<int, int> ShownSize() {
    const std::string shot = folder / "shot.png";
    std::filesystem::remove(shot);
    EXPECT_EQ(Play("--frames 5 --screenshot " + shot), 0) << testing::ReadBytes(folder / "out.txt");
    Texture picture = testing::ReadPng(shot);
    return {picture.width, picture.height};
  }
  nlohmann::json Remembered() {
    std::ifstream in(Memory());
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string Memory() { return folder / "data/dashra/default/window.json"; }

  VirtualDisplay display;
  testing::TempFolder folder;
};

TEST_F(WindowMemoryTest, TheSizeAndFullscreenAreRememberedAcrossLaunches) {
  EXPECT_EQ(ShownSize(), std::make_pair(540, 960)) << "the first launch opens at the default size";
  ASSERT_EQ(Play("--size 500x700 --frames 5"), 0) << testing::ReadBytes(folder / "out.txt");
  EXPECT_EQ(Remembered(), (nlohmann::json{{"width", 500}, {"height", 700}, {"fullscreen", false}}));
  EXPECT_EQ(ShownSize(), std::make_pair(500, 700)) << "opened as it was left";

  // F11 during a launch: the next one opens fullscreen, and keeps the windowed size to go back to.
  std::ofstream(folder / "f11.txt") << "0.05 key f11\n0.10 keyup f11\n";
  ASSERT_EQ(Play("--frames 30 --script " + (folder / "f11.txt")), 0)
      << testing::ReadBytes(folder / "out.txt");
  EXPECT_EQ(Remembered(), (nlohmann::json{{"width", 500}, {"height", 700}, {"fullscreen", true}}));
  ASSERT_EQ(Play("--frames 5"), 0);
  EXPECT_EQ(Remembered()["fullscreen"], true);
}

TEST_F(WindowMemoryTest, AnUnusableRememberedValueGivesTheDefaultSize) {
  const char* cases[] = {
      "not json",
      R"({"width": "wide", "height": 700, "fullscreen": false})",
      R"({"width": 20, "height": 700, "fullscreen": false})",
      R"({"width": 500, "height": 99999, "fullscreen": false})",
      R"({"width": 500, "height": 700})",
      R"([500, 700, false])",
  };
  std::filesystem::create_directories(folder / "data/dashra/default");
  for (const char* stored : cases) {
    SCOPED_TRACE(stored);
    std::ofstream(Memory()) << stored;
    EXPECT_EQ(ShownSize(), std::make_pair(540, 960));
    EXPECT_EQ(Remembered(), (nlohmann::json{{"width", 540}, {"height", 960}, {"fullscreen", false}}))
        << "the file holds a usable value again";
  }
}

}  // namespace
}  // namespace dashra
