// The game program in a window, as a player starts it: a stop signal (SIGTERM, as a desktop
// session sends at log-out) ends it like any other end, with its report.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/services/ServicesTestSupport.hpp"
#include "support/VirtualDisplay.hpp"

namespace dashra {
namespace {

TEST(WindowProgramTest, SigtermEndsTheWindowedGameCleanlyWithItsReport) {
  VirtualDisplay display;
  std::string error;
  if (!display.Ensure(error)) GTEST_SKIP() << "no display: " << error;
  testing::TempFolder folder;
  // The window libraries (fontconfig, dbus) keep caches to the end that leak checks would report.
  const std::string command = "exec env ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + folder.Path() +
                              "/data XDG_CONFIG_HOME=" + folder.Path() +
                              "/config " DASHRA_BINARY_DIR "/dashra --report " + (folder / "report.json") +
                              " >" + (folder / "out.txt") + " 2>&1";
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The game has taken its profile once the profile's store exists.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(folder / "data/dashra/default/prefs.sqlite") &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  kill(game, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n"
                                                             << testing::ReadBytes(folder / "out.txt");
  std::ifstream report(folder / "report.json");
  EXPECT_EQ(nlohmann::json::parse(report, nullptr, false)["endReason"], "terminated");
}

}  // namespace
}  // namespace dashra
