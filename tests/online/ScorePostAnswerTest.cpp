// What the game makes of the score server's answer to its score post: only an exact "Done" opens
// a screen's boards and clears the race tallies the post carried.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LocalAnswerServer.hpp"
#include "ScoreClientFixture.hpp"
#include "core/Modules.hpp"
#include "online/BoardGate.hpp"
#include "online/ScorePost.hpp"
#include "support/CaseName.hpp"

namespace dashra::testing {
namespace {

const std::string postPath(P::pathPostScore);

// A loopback address nothing listens on.
std::string DeadAddress() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

class ScorePostAnswerTest : public ScoreClientFixture {
 protected:
  // This player with race tallies not yet posted, and a server slow to answer posts: each waits
  // for a Release.
  void SlowServerAndTallies(int win, int lose) {
    local.Hold(postPath);
    SetScoreServerLinks(local.BaseUrl());
    Player player = Player::Me("DE", 100);
    player.win = win;
    player.lose = lose;
    BecomePlayer(player);
  }
  // A screen that posts, once the server has its post (the count-th so far).
  TestScreen* Posting(TestScreen* screen, size_t count) {
    screen->StartRoutine(PostScore(screen->statusPost));
    EXPECT_TRUE(local.AwaitRequests(postPath, count));
    return screen;
  }

  LocalAnswerServer local;
};

struct PostCase {
  std::string name;
  std::string device;
  LocalAnswerServer::Answer answer;
  bool serverDown = false;
  bool kept = false;         // statusPost true, boards fetched
  bool talliesSent = false;  // the server added them: they leave the hub
};
void PrintTo(const PostCase& c, std::ostream* out) {
  *out << c.name;
}

class ScorePostAnswers : public ScorePostAnswerTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(ScorePostAnswers, OnlyAnExactDoneOpensTheBoardsAndClearsTheTallies) {
  const PostCase& c = GetParam();
  local.Set(postPath, c.answer);
  SetScoreServerLinks(c.serverDown ? DeadAddress() : local.BaseUrl());
  // Not logged in to the social network, no country detected yet, two races won, one lost and
  // one abandoned since the last kept post.
  Player player = Player::Me("", 1234.5f);
  player.device = c.device;
  player.avatar = "";
  player.win = 2;
  player.lose = player.fail = 1;
  BecomePlayer(player);

  bool fetched = false;
  screen->StartRoutine(PostScore(screen->statusPost));
  TestScreen* boards = NewScreen("Boards");
  boards->StartRoutine(FetchBoardsWhenPosted(screen->statusPost, [&] { fetched = true; }));
  if (c.device == "Null") {
    // Nothing to post: the boards start at once.
    EXPECT_TRUE(screen->statusPost);
    EXPECT_TRUE(fetched);
  }
  ASSERT_TRUE(RunUntilDone(screen));
  // The gate looks again every second while the page stays open.
  RunGameSeconds(3);

  EXPECT_EQ(screen->statusPost, c.kept);
  EXPECT_EQ(fetched, c.kept);
  EXPECT_EQ(Modules::winNow + Modules::loseNow + Modules::failNow, c.talliesSent ? 0 : 4);
  std::vector<std::string> sent = local.Bodies(postPath);
  if (c.device == "Null" || c.serverDown) {
    EXPECT_TRUE(sent.empty());
  } else {
    EXPECT_EQ(sent, std::vector<std::string>{"table=usetovvelmor&idUser=a1b2c3d4e5f6&name=Null&avatar=Null&"
                                             "score=1234&country=Null&win=2&lose=1&fail=1"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ScorePostAnswers,
    ::testing::Values(PostCase{"Done", "a1b2c3d4e5f6", {200, "Done"}, false, true, true},
                      PostCase{"lower case done", "a1b2c3d4e5f6", {200, "done"}},
                      PostCase{"Done and a line feed", "a1b2c3d4e5f6", {200, "Done\n"}},
                      PostCase{"refused", "a1b2c3d4e5f6", {200, "Error"}},
                      PostCase{"Done with a server error", "a1b2c3d4e5f6", {500, "Done"}},
                      PostCase{"no server", "a1b2c3d4e5f6", {}, true},
                      PostCase{"device without identifier", "Null", {200, "Done"}, false, true, false}),
    ByCaseName{});

TEST_F(ScorePostAnswerTest, TalliesOfAPostStillWaitingAreNotSentAgainNorLostAndALateAnswerStillCounts) {
  SlowServerAndTallies(2, 0);
  // The results page posts two wins; a race is won meanwhile, and the lobby posts.
  TestScreen* results = Posting(NewScreen("Results"), 1);
  Modules::winNow += 1;
  TestScreen* lobby = Posting(NewScreen("Lobby"), 2);
  local.Release(postPath, {200, "Done"});  // the oldest waiting: the results page's
  ASSERT_TRUE(RunUntilDone(results));
  EXPECT_TRUE(results->statusPost);
  EXPECT_EQ(Modules::winNow, 1);  // the race the lobby's post carries
  local.Release(postPath, {200, "Done"});
  ASSERT_TRUE(RunUntilDone(lobby));
  EXPECT_TRUE(lobby->statusPost);
  EXPECT_EQ(Modules::winNow, 0);
  std::vector<std::string> sent = local.Bodies(postPath);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].find("&win=2&"), std::string::npos) << sent[0];
  EXPECT_NE(sent[1].find("&win=1&"), std::string::npos) << sent[1];

  // An answer that takes longer than the counted polling is still taken.
  Modules::winNow = 1;
  Posting(results, 3);
  RunGameSeconds(Modules::maxTime + 2);
  EXPECT_EQ(scene.GetScheduler().RoutineCount(results), 1u);
  local.Release(postPath, {200, "Done"});
  ASSERT_TRUE(RunUntilDone(results));
  EXPECT_TRUE(results->statusPost);
  EXPECT_EQ(Modules::winNow, 0);
}

TEST_F(ScorePostAnswerTest, APostWhoseScreenClosedStillHoldsItsTalliesBackFromTheNextPosts) {
  SlowServerAndTallies(0, 1);
  TestScreen* results = Posting(NewScreen("Results"), 1);
  results->GetNode().SetActive(false);  // the player leaves the page: its waits stop
  TestScreen* lobby = Posting(NewScreen("Lobby"), 2);
  // The server keeps the post of the closed page.
  local.Release(postPath, {200, "Done"});
  local.Release(postPath, {200, "Done"});
  ASSERT_TRUE(RunUntilDone(lobby));
  EXPECT_TRUE(lobby->statusPost);
  Posting(lobby, 3);
  local.Release(postPath, {200, "Done"});
  ASSERT_TRUE(RunUntilDone(lobby));

  // The lost race reached the server once.
  std::vector<std::string> sent = local.Bodies(postPath);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_NE(sent[0].find("&lose=1&"), std::string::npos) << sent[0];
  EXPECT_NE(sent[1].find("&lose=0&"), std::string::npos) << sent[1];
  EXPECT_NE(sent[2].find("&lose=0&"), std::string::npos) << sent[2];
}

}  // namespace
}  // namespace dashra::testing
