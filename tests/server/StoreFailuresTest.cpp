// The database failing under the server: a SQLite file that can grow no more, and a PostgreSQL
// restart amid posts. Posts the database cannot keep are refused with a reason, never answered
// "Done"; every post answered "Done" is kept; once the database is back, posts are kept again.

#include <sqlite3.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "ScoreServerFixture.hpp"

namespace dashra::testing {
namespace {

// Answers that are neither "Done" nor the refusal expected, for the failure message.
struct Tally {
  int done = 0;
  int refused = 0;
  std::map<std::string, int> other;  // "status reason" → count
  void Count(const Reply& reply, int refusedStatus, const std::string& reason) {
    if (reply.status == 200 && reply.body == "Done") {
      ++done;
    } else if (reply.status == refusedStatus && reply.body == "null" && reply.refusal == reason) {
      ++refused;
    } else {
      ++other[std::to_string(reply.status) + " " + reply.refusal + " " + reply.body];
    }
  }
};

class StoreFailuresTest : public ScoreServerFixture {
 protected:
  static Player Numbered(int n) {
    Player player;
    player.idUser = "device-" + std::to_string(n);
    player.name = "Player" + std::to_string(n);
    player.score = std::to_string(n);
    return player;
  }
};

TEST_P(StoreFailuresTest, ASqliteFileThatCannotGrowRefusesPostsAndLosesNoneAccepted) {
  // The server runs under a limit on the size of the files it writes, which fails its writes as a
  // full disk does; then the limit is lifted, as when room is made on the disk.
  constexpr rlim_t limitBytes = 768 * 1024;
  rlimit own{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &own), 0);
  rlimit small = own;
  small.rlim_cur = limitBytes;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  StartServer();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &own), 0);

  std::vector<int> accepted;
  Tally tally;
  int n = 1;
  for (; n <= 20000 && tally.refused < 50; ++n) {
    Reply reply = PostScore(Numbered(n));
    tally.Count(reply, 507, "the server has no room on its disk");
    if (reply.body == "Done") accepted.push_back(n);
  }
  ASSERT_EQ(tally.refused, 50) << "the file never filled: " << accepted.size() << " posts kept; "
                               << (tally.other.empty() ? "" : tally.other.begin()->first) << "\n"
                               << server_->Log().substr(server_->Log().find("database: "), 600);
  EXPECT_TRUE(tally.other.empty()) << tally.other.begin()->first;
  EXPECT_EQ(Get("/healthz").body, "ok");

  rlimit lifted = own;
  ASSERT_EQ(prlimit(server_->Pid(), RLIMIT_FSIZE, &lifted, nullptr), 0);
  for (int more = 0; more < 200; ++more, ++n) {
    Reply reply = PostScore(Numbered(n));
    ASSERT_EQ(reply.body, "Done") << "post " << n << " after room was made: " << reply.status << " "
                                  << reply.refusal;
    accepted.push_back(n);
  }
  ASSERT_EQ(server_->Stop(), 0) << server_->Log();
  server_.reset();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(Database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  auto text = [&](const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string value = "(no row)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return value;
  };
  EXPECT_EQ(text("PRAGMA integrity_check"), "ok");
  std::string ids;
  for (int id : accepted) ids += (ids.empty() ? "'device-" : ",'device-") + std::to_string(id) + "'";
  EXPECT_EQ(text("SELECT COUNT(*) FROM players WHERE id_user IN (" + ids + ")"),
            std::to_string(accepted.size()));
  sqlite3_close(db);
  StartServer();
  const std::string best = "Player" + std::to_string(n - 1) + ";Null;" + std::to_string(n - 1) + ";";
  EXPECT_TRUE(World().body.starts_with(best)) << World().body.substr(0, 100);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreFailuresTest, ::testing::Values(Backend::sqlite), BackendName);

class PostgresRestartTest : public ScoreServerFixture {};

TEST_P(PostgresRestartTest, ARestartAmidPostsLosesNoAcceptedPostAndThePoolReconnects) {
  // Four players post at once, one win a post, through the restart and after it.
  constexpr int players = 4;
  std::vector<Tally> tallies(players);
  std::atomic<int> total{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> posters;
  for (int p = 0; p < players; ++p) {
    posters.emplace_back([&, p] {
      Player player;
      player.idUser = "device-" + std::to_string(p);
      player.name = "Player" + std::to_string(p);
      player.win = "1";
      while (!stop) {
        Reply reply = PostScore(player);
        tallies[static_cast<std::size_t>(p)].Count(reply, 503, "the database failed");
        if (reply.body == "Done") ++total;
      }
    });
  }
  auto waitForPosts = [&](int count) {
    const int until = total + count;
    for (int i = 0; i < 3000 && total < until; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return total >= until;
  };
  ASSERT_TRUE(waitForPosts(100));
  std::string error;
  const bool restarted = postgres_->Restart(std::chrono::milliseconds(1000), error);
  const bool postedAfter = restarted && waitForPosts(200);
  stop = true;
  for (std::thread& poster : posters) poster.join();
  ASSERT_TRUE(restarted) << error;
  ASSERT_TRUE(postedAfter) << "no posts kept after the restart\n" << server_->Log();

  int refused = 0;
  const std::string race = Race().body;
  for (int p = 0; p < players; ++p) {
    const Tally& tally = tallies[static_cast<std::size_t>(p)];
    EXPECT_TRUE(tally.other.empty()) << tally.other.begin()->first;
    refused += tally.refused;
    const std::string prefix = "Player" + std::to_string(p) + ";Null;";
    const std::size_t at = race.find(prefix);
    ASSERT_NE(at, std::string::npos) << race;
    // A post cut off with its connection may have been kept unanswered; none answered is lost.
    const int wins = std::stoi(race.substr(at + prefix.size()));
    EXPECT_GE(wins, tally.done) << race;
    EXPECT_LE(wins, tally.done + tally.refused) << race;
  }
  EXPECT_GT(refused, 0) << "no post met the outage";
}

INSTANTIATE_TEST_SUITE_P(Postgres, PostgresRestartTest, ::testing::Values(Backend::postgres), BackendName);

}  // namespace
}  // namespace dashra::testing
