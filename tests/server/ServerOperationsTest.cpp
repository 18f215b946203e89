// What the people running the server rely on: /healthz, /metrics, one log line per request, the
// per-address rate limit, a stop on SIGTERM that answers the request in flight and keeps every
// answered post for the next start, and on SQLite every answered post kept across a kill and a
// WAL file that does not grow without end.

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "ScoreServerFixture.hpp"
#include "support/RawConnection.hpp"

namespace dashra::testing {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How often a line holding all of these pieces occurs in the text.
int LinesWith(const std::string& text, std::initializer_list<std::string_view> pieces) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    bool all = true;
    for (std::string_view piece : pieces) all = all && line.find(piece) != std::string_view::npos;
    count += all ? 1 : 0;
    start = end + 1;
  }
  return count;
}

// Polls `done` until it holds or 30 s pass; whether it held.
template <typename Condition>
bool Eventually(Condition done) {
  auto deadline = SteadyClock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (SteadyClock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class ServerOperationsTest : public ScoreServerFixture {};

TEST_P(ServerOperationsTest, HealthMetricsAndOneLogLinePerRequest) {
  Reply health = Get("/healthz");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body, "ok");

  Player ann;
  ASSERT_EQ(PostScore(ann).body, "Done");
  ann.score = "1.5";
  ASSERT_EQ(PostScore(ann).status, 400);
  ASSERT_EQ(World().status, 200);
  ASSERT_EQ(Get("/nowhere").status, 404);

  Reply metrics = Get("/metrics");
  EXPECT_EQ(metrics.status, 200);
  EXPECT_EQ(metrics.contentType, "text/plain; version=0.0.4; charset=utf-8");
  const std::string post = "{path=\"" + std::string(P::pathPostScore) + "\"";
  const std::string world = "{path=\"" + std::string(P::pathWorldBoard) + "\"";
  const std::string challenge = "{path=\"" + std::string(P::pathChallenge) + "\"";
  const std::string& text = metrics.body;
  EXPECT_EQ(LinesWith(text, {"# TYPE dashra_score_requests_total counter"}), 1) << text;
  EXPECT_EQ(LinesWith(text, {"dashra_score_requests_total" + post + "} 2"}), 1) << text;
  EXPECT_EQ(LinesWith(text, {"dashra_score_errors_total" + post + "} 1"}), 1) << text;
  EXPECT_EQ(LinesWith(text, {"dashra_score_requests_total" + world + "} 1"}), 1) << text;
  EXPECT_EQ(LinesWith(text, {"dashra_score_errors_total" + world + "} 0"}), 1) << text;
  EXPECT_EQ(LinesWith(text, {"dashra_score_errors_total{path=\"other\"} 1"}), 1) << text;
  EXPECT_EQ(LinesWith(text, {"dashra_score_requests_total{path=\"/healthz\"} 1"}), 1) << text;
  // Latency percentiles of a path with requests are numbers; of one without, NaN.
  EXPECT_EQ(LinesWith(text, {"dashra_score_request_duration_seconds" + post + ",quantile=\"0.99\"} 0."}), 1)
      << text;
  EXPECT_EQ(LinesWith(text, {"dashra_score_request_duration_seconds_count" + post + "} 2"}), 1) << text;
  EXPECT_EQ(LinesWith(text, {"dashra_score_request_duration_seconds" + challenge + ",quantile=\"0.99\"} NaN"}),
            1)
      << text;

  const std::string log = server_->Log();
  EXPECT_EQ(LinesWith(log, {" 127.0.0.1 POST " + std::string(P::pathPostScore) + " 200 4 "}), 1) << log;
  EXPECT_EQ(LinesWith(log, {" 127.0.0.1 POST " + std::string(P::pathPostScore) + " 400 ", " refused: "}), 1)
      << log;
  EXPECT_EQ(LinesWith(log, {" 127.0.0.1 POST " + std::string(P::pathWorldBoard) + " 200 "}), 1) << log;
  EXPECT_EQ(LinesWith(log, {" 127.0.0.1 GET /nowhere 404 ", " refused: no such path"}), 1) << log;
}

TEST_P(ServerOperationsTest, AnAddressOverItsRateIsRefusedAndChangesNothing) {
  // Three requests at once, then one every 1000 s: nothing refills during the test.
  StartServer({"--rate", "0.001", "--burst", "3"});
  Player ann;
  ann.score = "10";
  ASSERT_EQ(PostScore(ann).body, "Done");
  ann.score = "20";
  ASSERT_EQ(PostScore(ann).body, "Done");
  ASSERT_EQ(Country("US").body, "Ann;Null;20");

  ann.score = "999";
  Reply refused = PostScore(ann);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body, "null");
  EXPECT_EQ(refused.refusal, "too many requests from this address");
  EXPECT_EQ(World().status, 429);
  // Monitoring and the pictures the boards name are not the game's requests and stay open.
  EXPECT_EQ(Get("/healthz").body, "ok");
  EXPECT_EQ(Get("/VelmorDashra/Velmor/Flags/US.png").status, 200);

  StartServer();
  EXPECT_EQ(Country("US").body, "Ann;Null;20");
}

TEST_P(ServerOperationsTest, SigtermAnswersTheRequestInFlightAndKeepsEveryAnsweredPost) {
  Player ann;
  ann.score = "700";
  const std::string body = FormBody(ann.PostFields());
  RawConnection connection(server_->Port());
  ASSERT_TRUE(connection.Connected());
  ASSERT_TRUE(connection.Send("POST " + std::string(P::pathPostScore) +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 10)));
  // The post's headers are in; /metrics counts itself and the post.
  ASSERT_TRUE(Eventually([&] {
    return LinesWith(Get("/metrics").body, {"dashra_score_requests_in_flight 2"}) == 1;
  })) << server_->Log();

  server_->Terminate();
  ASSERT_TRUE(Eventually([&] { return LinesWith(server_->Log(), {"stopping on SIGTERM"}) == 1; }))
      << server_->Log();
  ASSERT_TRUE(connection.Send(body.substr(10)));
  const std::string answer = connection.ReadToEnd();
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
  EXPECT_TRUE(answer.ends_with("\r\n\r\nDone")) << answer;
  EXPECT_EQ(server_->Wait(std::chrono::seconds(30)), 0) << server_->Log();

  StartServer();
  EXPECT_EQ(Country("US").body, "Ann;Null;700");
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerOperationsTest, ::testing::Values(Backend::sqlite, Backend::postgres),
                         BackendName);

// The SQLite file: every answered post is in it whenever the server dies, and its WAL, which
// every post lengthens, is copied back into the database beside the posts and emptied once they
// pause, so a server on SQLite does not fill its disk with it.
class SqliteFileTest : public ScoreServerFixture {};

TEST_P(SqliteFileTest, TheWalIsEmptiedOncePostsPauseAndThePostsStayKept) {
  const std::filesystem::path wal = Database() + "-wal";
  auto walBytes = [&] {
    std::error_code missing;
    const std::uintmax_t bytes = std::filesystem::file_size(wal, missing);
    return missing ? std::uintmax_t{0} : bytes;
  };
  constexpr int players = 300;
  for (int n = 1; n <= players; ++n) {
    Player player;
    player.idUser = "device-" + std::to_string(n);
    player.name = "Player" + std::to_string(n);
    player.score = std::to_string(n);
    ASSERT_EQ(PostScore(player).body, P::answerDone) << n;
  }
  // Each post of a new player added its own pages of the table and the indexes to the WAL.
  ASSERT_GT(walBytes(), std::uintmax_t{1} << 20);

  EXPECT_TRUE(Eventually([&] { return walBytes() < 64 * 1024; })) << walBytes() << " bytes in the WAL";
  EXPECT_EQ(Country("US").body.substr(0, 27), "Player300;Null;300\nPlayer29");
  Player late;
  late.idUser = "device-late";
  late.name = "Late";
  late.score = "1000";
  EXPECT_EQ(PostScore(late).body, P::answerDone);
  StartServer();
  EXPECT_EQ(Country("US").body.substr(0, 14), "Late;Null;1000");
}

TEST_P(SqliteFileTest, EveryAnsweredPostSurvivesTheServerBeingKilledAmidPosts) {
  // Four players post at once, each a higher score and one more win each time, until the kill.
  const std::vector<std::string> countries{"US", "FR", "DE", "VN"};
  std::vector<int> answered(countries.size(), 0);
  std::atomic<int> total{0};
  std::vector<std::thread> posters;
  for (std::size_t p = 0; p < countries.size(); ++p) {
    posters.emplace_back([&, p] {
      Player player;
      player.idUser = "device-" + countries[p];
      player.name = "Player" + countries[p];
      player.country = countries[p];
      player.win = "1";
      for (int n = 1;; ++n) {
        player.score = std::to_string(n);
        if (PostScore(player).body != P::answerDone) return;
        answered[p] = n;
        ++total;
      }
    });
  }
  EXPECT_TRUE(Eventually([&] { return total >= 200; }));
  server_->Kill();
  for (std::thread& poster : posters) poster.join();
  EXPECT_EQ(server_->Wait(std::chrono::seconds(30)), 128 + SIGKILL);
  server_.reset();

  StartServer();
  const std::string race = Race().body;
  for (std::size_t p = 0; p < countries.size(); ++p) {
    // The post being written at the kill may be kept too, unanswered.
    const std::string line = Country(countries[p]).body;
    const std::string prefix = "Player" + countries[p] + ";Null;";
    ASSERT_TRUE(line.starts_with(prefix)) << line;
    EXPECT_GE(std::stoi(line.substr(prefix.size())), answered[p]) << line;
    const std::size_t at = race.find(prefix);
    ASSERT_NE(at, std::string::npos) << race;
    EXPECT_GE(std::stoi(race.substr(at + prefix.size())), answered[p]) << race;
  }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteFileTest, ::testing::Values(Backend::sqlite), BackendName);

}  // namespace
}  // namespace dashra::testing
