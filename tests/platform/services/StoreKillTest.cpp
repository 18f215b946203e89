// A writer process is killed with SIGKILL at random moments while it commits; the file must then
// hold every commit the writer had seen Save() return for, and no commit in part.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/services/ServicesTestSupport.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"

namespace dashra {
namespace {

using Durability = SqlitePreferencesStore::Durability;

// Each commit i writes value<i> (large enough to span several pages), deletes value<i - kept>,
// and moves the counter and a pair of related keys to i: all of it or none of it must land.
constexpr int kept = 40;

std::string ValueKey(int i) {
  return "value" + std::to_string(i);
}
std::string ValueFor(int i) {
  std::string text = std::to_string(i) + ":";
  while (text.size() < 5000) text += std::to_string(i * 7919 % 1000003);
  return text;
}

// The writer: commits forever, reporting each commit number on the pipe once Save() returned.
[[noreturn]] void RunWriter(const std::string& path, Durability durability, int reportFd) {
  SqlitePreferencesStore::Options options;
  options.durability = durability;
  auto store = SqlitePreferencesStore::Open(path, options);
  for (int i = store->GetInt("counter").value_or(-1) + 1;; ++i) {
    store->SetString(ValueKey(i), ValueFor(i));
    store->DeleteKey(ValueKey(i - kept));
    store->SetInt("counter", i);
    store->SetString("pairA", "a" + std::to_string(i));
    store->SetString("pairB", "b" + std::to_string(i));
    if (!store->Save()) _exit(3);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
  }
}

// Reads one commit number; false at the end of the pipe or after timeoutMs without one.
bool ReadReport(int fd, int timeoutMs, int& value) {
  pollfd waiting{fd, POLLIN, 0};
  if (poll(&waiting, 1, timeoutMs) <= 0) return false;
  return read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

class StoreKillTest : public ::testing::TestWithParam<Durability> {};

TEST_P(StoreKillTest, EveryReportedCommitSurvivesSigkillAndNoneIsHalfApplied) {
  testing::TempFolder folder;
  const std::string path = folder / "prefs.sqlite";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Kill delays after the first report, in microseconds: from at once to a few dozen commits.
  std::uniform_int_distribution<int> delay(0, 40000);

  int lastReported = -1;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      RunWriter(path, GetParam(), pipeFds[1]);
    }
    close(pipeFds[1]);

    int reported = -1;
    ASSERT_TRUE(ReadReport(pipeFds[0], 30000, reported)) << "the writer reported no commit";
    EXPECT_EQ(reported, lastReported + 1);
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: " << status;
    for (int next; ReadReport(pipeFds[0], 0, next);) {
      EXPECT_EQ(next, reported + 1);
      reported = next;
    }
    close(pipeFds[0]);
    lastReported = reported;

    SqlitePreferencesStore::OpenReport report;
    SqlitePreferencesStore::Options options;
    options.durability = GetParam();
    auto store = SqlitePreferencesStore::Open(path, options, &report);
    ASSERT_EQ(report.outcome, SqlitePreferencesStore::OpenOutcome::opened) << report.message;
    const int counter = store->GetInt("counter").value_or(-1);
    // The commit in flight at the kill may have landed unreported; nothing beyond it can have.
    EXPECT_GE(counter, reported);
    EXPECT_LE(counter, reported + 1);
    EXPECT_EQ(store->GetString("pairA"), "a" + std::to_string(counter));
    EXPECT_EQ(store->GetString("pairB"), "b" + std::to_string(counter));
    for (int i = std::max(0, counter - kept + 1); i <= counter; ++i)
      ASSERT_EQ(store->GetString(ValueKey(i)), ValueFor(i)) << "commit " << i;
    EXPECT_FALSE(store->HasKey(ValueKey(counter - kept)));
    EXPECT_FALSE(store->HasKey(ValueKey(counter + 1)));
    lastReported = counter;
  }
}

INSTANTIATE_TEST_SUITE_P(BothDurabilities, StoreKillTest,
                         ::testing::Values(Durability::powerLoss, Durability::processCrash),
                         [](const ::testing::TestParamInfo<Durability>& info) {
                           return info.param == Durability::powerLoss ? std::string("PowerLoss")
                                                                      : std::string("ProcessCrash");
                         });

}  // namespace
}  // namespace dashra
