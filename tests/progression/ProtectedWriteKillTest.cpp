// A game process saving coins and keys through the protected writers is killed with SIGKILL at
// random moments; every value it had seen its writer return for must read back verified.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/services/ServicesTestSupport.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"
#include "progression/SaveLoadData.hpp"

namespace dashra {
namespace {

constexpr const char* kDeviceKey = "a1b2c";

[[noreturn]] void RunPlayer(const std::string& path, int reportFd) {
  auto store = SqlitePreferencesStore::Open(path);
  GameServices::store = store.get();
  SaveLoadData::khoaBiMat = kDeviceKey;
  int start = Modules::IntParseFast(SaveLoadData::LoadData("SaveCoin", true));
  for (int i = start + 1;; ++i) {
    Modules::totalCoin = i;
    Modules::SaveCoin();
    Modules::totalKey = i;
    Modules::SaveKey();
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
}

TEST(ProtectedWriteKillTest, EveryValueReportedSavedReadsBackVerifiedAfterSigkill) {
  testing::TempFolder folder;
  const std::string path = folder / "prefs.sqlite";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 30000);

  int lastReported = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunPlayer(path, fds[1]);
    }
    close(fds[1]);
    // Wait for a first saved value, let it save more for a random while, then kill it.
    pollfd first{fds[0], POLLIN, 0};
    ASSERT_GT(poll(&first, 1, 10000), 0) << "the player saved nothing";
    usleep(delayMicroseconds(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    int value = 0;
    while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) lastReported = value;
    close(fds[0]);

    auto store = SqlitePreferencesStore::Open(path);
    GameServices::store = store.get();
    SaveLoadData::khoaBiMat = kDeviceKey;
    std::string coin = SaveLoadData::LoadData("SaveCoin", true);
    std::string key = SaveLoadData::LoadData("SaveKey", true);
    GameServices::store = nullptr;
    ASSERT_FALSE(coin.empty()) << "the coins failed their check";
    ASSERT_FALSE(key.empty()) << "the keys failed their check";
    int coins = Modules::IntParseFast(coin), keys = Modules::IntParseFast(key);
    // The kill may land after a save and before its report: one value ahead at most.
    EXPECT_TRUE(coins == lastReported || coins == lastReported + 1) << coins << " vs reported " << lastReported;
    EXPECT_TRUE(keys == lastReported || (keys == lastReported + 1 && coins == keys)) << keys;
  }
  EXPECT_GT(lastReported, 10);
}

}  // namespace
}  // namespace dashra
