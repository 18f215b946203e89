// Clients that take the server's connections without finishing a request: slow senders, silent
// connections by the thousand, bodies too large to read. Each holds its own connection and no
// more; a request that does not arrive in time, one too large and one beyond the connection cap
// are answered (the game's "null" and a reason) and closed.

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ScoreServerFixture.hpp"
#include "support/RawConnection.hpp"

namespace dashra::testing {
namespace {

using Connections = std::vector<std::unique_ptr<RawConnection>>;

class ConnectionsTest : public ScoreServerFixture {
 protected:
  Connections Open(int count) const {
    Connections connections;
    for (int i = 0; i < count; ++i) {
      connections.push_back(std::make_unique<RawConnection>(server_->Port()));
      if (!connections.back()->Connected()) {
        ADD_FAILURE() << "connection " << i << " failed";
        break;
      }
    }
    return connections;
  }
  // The game's post and a board read, both answered.
  void ExpectServed(const std::string& name) const {
    Player player;
    player.idUser = name;
    player.name = name;
    Reply post = PostScore(player);
    EXPECT_EQ(post.body, "Done") << post.status << " " << post.refusal;
    EXPECT_NE(World().body.find(name + ";Null;100;"), std::string::npos);
  }
  int OpenConnectionsGauge() const {
    const std::string text = Get("/metrics").body;
    const std::string name = "\ndashra_score_connections_open ";
    std::size_t at = text.find(name);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size()));
  }
  static std::string PostHead(std::size_t contentLength) {
    return "POST " + std::string(P::pathPostScore) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " +
           std::to_string(contentLength) + "\r\n\r\n";
  }
};

TEST_P(ConnectionsTest, RequestsAreAnsweredWhileSlowClientsHoldMoreConnectionsThanThereAreThreads) {
  StartServer({"--threads", "4"});
  Connections slow = Open(50);
  // Half send headers and a piece of the body, half a piece of the headers; each then a byte more.
  for (std::size_t i = 0; i < slow.size(); ++i) {
    ASSERT_TRUE(slow[i]->Send(i % 2 ? PostHead(200) + "table=" : std::string("POST /Velmor")));
    ASSERT_TRUE(slow[i]->Send("u"));
  }
  ExpectServed("Fast");
  EXPECT_GE(OpenConnectionsGauge(), 50);
}

TEST_P(ConnectionsTest, ARequestThatDoesNotArriveInTimeIsAnswered408AndClosed) {
  StartServer({"--request-timeout", "1"});
  RawConnection slow(server_->Port());
  ASSERT_TRUE(slow.Connected());
  const std::string request = PostHead(20) + "table=usetovvelmor&x";
  // A byte every quarter second, for longer than the timeout, until the server cuts it off.
  std::thread sender([&] {
    for (char c : request) {
      if (!slow.Send(std::string(1, c))) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  });
  const std::string answer = slow.ReadToEnd();
  sender.join();
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 408 ")) << answer;
  EXPECT_NE(answer.find("\r\nX-Refused: the request did not arrive whole in time\r\n"), std::string::npos)
      << answer;
  EXPECT_TRUE(answer.ends_with("\r\n\r\nnull")) << answer;
  ExpectServed("After");
}

TEST_P(ConnectionsTest, TenThousandOpenConnectionsLeaveTheServerServingOthers) {
  constexpr int count = 10000;
  rlimit files{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
  files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, count + 1024));
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
  if (files.rlim_cur < count + 512) GTEST_SKIP() << "the system allows " << files.rlim_max << " files";
  // Started again under the raised limit, which the server inherits.
  StartServer();
  Connections silent = Open(count);
  ASSERT_EQ(silent.size(), std::size_t{count});
  ExpectServed("Among10000");
  EXPECT_GE(OpenConnectionsGauge(), count);
  silent.clear();
  ExpectServed("After10000");
}

TEST_P(ConnectionsTest, BeyondTheConnectionCapANewConnectionIsAnswered503AndClosed) {
  StartServer({"--max-connections", "20"});
  Connections held = Open(20);
  RawConnection beyond(server_->Port());
  ASSERT_TRUE(beyond.Connected());
  const std::string answer = beyond.ReadToEnd();
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 503 ")) << answer;
  EXPECT_NE(answer.find("\r\nX-Refused: the server is at its 20 connections\r\n"), std::string::npos)
      << answer;
  EXPECT_TRUE(answer.ends_with("\r\n\r\nnull")) << answer;
  held.clear();
  // The closed connections are let go as the server sees them close.
  Reply reply;
  for (int attempt = 0; attempt < 300 && reply.body != "ok"; ++attempt) {
    reply = Get("/healthz");
    if (reply.body != "ok") std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(reply.body, "ok");
  ExpectServed("AfterTheCap");
}

TEST_P(ConnectionsTest, RequestsTooLargeOrWithoutALengthAreRefusedBeforeTheirBodyIsRead) {
  struct Case {
    std::string what;
    std::string sent;  // the whole of what the client sends; a body it announces is never sent
    std::string status;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"a body of a gigabyte", PostHead(1000000000) + std::string(1000, 'a'), "413",
       "the body is larger than 8192 bytes"},
      {"a body of 8193 bytes", PostHead(8193), "413", "the body is larger than 8192 bytes"},
      {"a length of 30 digits",
       "POST " + std::string(P::pathPostScore) +
           " HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::string(30, '9') + "\r\n\r\n",
       "413", "the body is larger than 8192 bytes"},
      {"a chunked body",
       "POST " + std::string(P::pathPostScore) +
           " HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n",
       "411", "a body must come with its Content-Length"},
      {"a length that is no number",
       "POST " + std::string(P::pathPostScore) + " HTTP/1.1\r\nHost: a\r\nContent-Length: 12x\r\n\r\n", "400",
       "the Content-Length is not a number"},
      {"headers of 20 000 bytes", "GET /healthz HTTP/1.1\r\nHost: a\r\nX-Pad: " + std::string(20000, 'p'),
       "431", "the headers are longer than 16384 bytes"},
  };
  for (const Case& c : cases) {
    RawConnection connection(server_->Port());
    ASSERT_TRUE(connection.Connected()) << c.what;
    ASSERT_TRUE(connection.Send(c.sent)) << c.what;
    const std::string answer = connection.ReadToEnd();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 " + c.status + " ")) << c.what << ": " << answer;
    EXPECT_NE(answer.find("\r\nX-Refused: " + c.reason + "\r\n"), std::string::npos)
        << c.what << ": " << answer;
    EXPECT_TRUE(answer.ends_with("\r\n\r\nnull")) << c.what << ": " << answer;
  }
  ExpectServed("AfterTheRefusals");
}

TEST_P(ConnectionsTest, PipelinedAndContinuedRequestsOnOneConnectionAreAnsweredInOrder) {
  Player ann;
  const std::string post = FormBody(ann.PostFields());
  const std::string board = FormBody({{"table", std::string(P::tableScores)}, {"limit", "5"}});
  RawConnection connection(server_->Port());
  ASSERT_TRUE(connection.Connected());
  // The client waits for "100 Continue" before its body, as curl does with a larger body.
  std::string head = PostHead(post.size());
  head.insert(head.find("\r\n\r\n"), "\r\nExpect: 100-continue");
  ASSERT_TRUE(connection.Send(head));
  const std::string continued = connection.Read(25);
  EXPECT_EQ(continued, "HTTP/1.1 100 Continue\r\n\r\n");
  // The body, then a board read in the same write.
  ASSERT_TRUE(connection.Send(post + "POST " + std::string(P::pathWorldBoard) +
                              " HTTP/1.1\r\nHost: a\r\nConnection: close\r\nContent-Length: " +
                              std::to_string(board.size()) + "\r\n\r\n" + board));
  const std::string answers = connection.ReadToEnd();
  const std::size_t done = answers.find("\r\n\r\nDone");
  EXPECT_NE(done, std::string::npos) << answers;
  EXPECT_EQ(answers.find("100 Continue"), std::string::npos) << answers;
  EXPECT_NE(answers.find("\r\n\r\nAnn;Null;100;", done), std::string::npos) << answers;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, ConnectionsTest, ::testing::Values(Backend::sqlite), BackendName);

}  // namespace
}  // namespace dashra::testing
