// The game program in a window, as a player starts it: a stop signal (SIGTERM, as a desktop
// session sends at log-out) ends it like any other end, with its report; a game that cannot start
// says why in a message box, since a player who started it from the desktop has no terminal.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/file.h>
#include <fcntl.h>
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

// The game in a window on the folder's profile and settings, its output in out.txt; -1 when it
// could not be started.
pid_t StartGame(const testing::TempFolder& folder, const std::string& arguments) {
  // The window libraries (fontconfig, dbus) keep caches to the end that leak checks would report.
  const std::string command = "exec env ASAN_OPTIONS=detect_leaks=0 XDG_DATA_HOME=" + folder.Path() +
                              "/data XDG_CONFIG_HOME=" + folder.Path() + "/config " DASHRA_BINARY_DIR "/dashra " +
                              arguments + " >" + (folder / "out.txt") + " 2>&1";
  const pid_t game = fork();
  if (game == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return game;
}

TEST(WindowProgramTest, SigtermEndsTheWindowedGameCleanlyWithItsReport) {
  VirtualDisplay display;
  std::string error;
  if (!display.Ensure(error)) GTEST_SKIP() << "no display: " << error;
  testing::TempFolder folder;
  const pid_t game = StartGame(folder, "--report " + (folder / "report.json"));
  ASSERT_GE(game, 0);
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

// The names of the windows shown on the display, one per line.
std::string WindowNames(const VirtualDisplay& display) {
  std::string command = "xwininfo -display " + display.Name() + " -root -tree 2>/dev/null", out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(WindowProgramTest, AProfileInUseIsToldInAMessageBox) {
  VirtualDisplay display;
  std::string error;
  if (!display.Ensure(error)) GTEST_SKIP() << "no display: " << error;
  testing::TempFolder folder;
  // Another game holds the profile: the same advisory lock the game takes.
  std::filesystem::create_directories(folder / "data/dashra/default");
  const int lock = open((folder / "data/dashra/default/profile.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  const pid_t game = StartGame(folder, "");
  ASSERT_GE(game, 0);
  // The box waits for the player; the game stays until it is closed, or until a stop signal
  // (a desktop session ending) tells it to go.
  bool shown = false;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);  // a loaded machine
  while (!shown && waitpid(game, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
    shown = WindowNames(display).find("\"Velmor & Quix Dashra\"") != std::string::npos;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const bool waited = shown && waitpid(game, &status, WNOHANG) == 0;
  kill(game, SIGTERM);
  const auto ending = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  pid_t ended = 0;
  while ((ended = waitpid(game, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < ending)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (ended == 0) {
    kill(game, SIGKILL);
    waitpid(game, &status, 0);
  }
  EXPECT_TRUE(waited) << "the box did not wait to be closed";
  EXPECT_NE(ended, 0) << "SIGTERM did not end the game showing its box";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  close(lock);
  EXPECT_TRUE(shown) << "no message box came up\n" << testing::ReadBytes(folder / "out.txt");
  EXPECT_NE(testing::ReadBytes(folder / "out.txt").find("in use by another game"), std::string::npos);
}

}  // namespace
}  // namespace dashra
