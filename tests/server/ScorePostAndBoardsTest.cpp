// Score posts and the world, country and race boards, as the game posts and reads them.

#include <atomic>
#include <thread>

#include "ScoreServerFixture.hpp"

namespace dashra::testing {
namespace {

// Posts scores as the game does and compares the boards' answers with the exact text expected.
// Keep sends a post and insists on "Done"; Named builds a player whose idUser follows from the
// name, so posting one name again updates that player. Each test starts on an empty database,
// which lets it compare a whole board. With two servers the posts and the reads go to different
// processes, so the rankings must come from what the database holds.
class ScorePostAndBoardsTest : public ScoreServerFixture {
 protected:
  // Returns void because the ASSERT macros need it. A failed one leaves only this helper, and the
  // test itself goes on.
  void Keep(const Player& player) {
    Reply reply = PostScore(player);
    ASSERT_EQ(reply.status, 200) << reply.refusal;
    ASSERT_EQ(reply.body, "Done");
  }
  static Player Named(std::string id, std::string score, std::string country = "US") {
    Player player;
    // Must come before id is moved into name on the next line, which leaves id unspecified.
    player.idUser = id + "-device";
    player.name = std::move(id);
    player.score = std::move(score);
    player.country = std::move(country);
    return player;
  }
};

TEST_P(ScorePostAndBoardsTest, PostsAreAnsweredDoneAndFillTheThreeBoards) {
  Player ann = Named("Ann", "300");
  ann.win = "2";
  ann.lose = "1";
  Player bob = Named("Bob", "500", "FR");
  bob.avatar = "https://pictures.example/bob.png?size=128";
  bob.lose = "2";
  bob.fail = "1";
  Player cid = Named("Cid", "200");
  for (const Player& player : {ann, bob, cid}) Keep(player);

  // Ordered by score, not by posting: Bob's 500 comes first although he posted second.
  EXPECT_EQ(World().body, "Bob;https://pictures.example/bob.png?size=128;500;" + FlagUrl("FR") + "\n" +
                              "Ann;Null;300;" + FlagUrl("US") + "\n" + "Cid;Null;200;" + FlagUrl("US"));
  EXPECT_EQ(Country("US").body, "Ann;Null;300\nCid;Null;200");
  EXPECT_EQ(Country("FR").body, "Bob;https://pictures.example/bob.png?size=128;500");
  EXPECT_EQ(Country("DE").body, "null");
  // Cid has raced no race and is not on the race board.
  EXPECT_EQ(Race().body, "Ann;Null;1\nBob;https://pictures.example/bob.png?size=128;-2");
}

TEST_P(ScorePostAndBoardsTest, KeepsTheBestScoreTheLatestDetailsAndAddsTheTallies) {
  Player ann = Named("Ann", "500");
  ann.win = "1";
  Keep(ann);
  ann.name = "Annie";
  ann.avatar = "http://pictures.example/annie.jpg";
  ann.country = "DE";
  ann.score = "300";
  ann.win = "2";
  ann.lose = "1";
  ann.fail = "1";
  Keep(ann);

  // The second post's 300 does not lower the best score of 500, yet its name, avatar and country
  // replace the old ones, which also moves the player from the US board to the German one.
  EXPECT_EQ(World().body, "Annie;http://pictures.example/annie.jpg;500;" + FlagUrl("DE"));
  EXPECT_EQ(Country("US").body, "null");
  EXPECT_EQ(Country("DE").body, "Annie;http://pictures.example/annie.jpg;500");
  EXPECT_EQ(Race().body, "Annie;http://pictures.example/annie.jpg;2");  // 3 wins, 1 loss

  ann.score = "900";
  // Tallies are added to the stored ones, so zeros make this post about the score alone.
  ann.win = ann.lose = ann.fail = "0";
  Keep(ann);
  EXPECT_EQ(Country("DE").body, "Annie;http://pictures.example/annie.jpg;900");
}

TEST_P(ScorePostAndBoardsTest, EqualScoresRankWhoReachedThemFirstAndARivalAtTheBestScoreIsListed) {
  // Posted before Me with the same score, so it has to be listed above it; Below, one point short,
  // comes last.
  Keep(Named("Rival", "1000", "DE"));
  Keep(Named("Me", "1000", "DE"));
  Keep(Named("Below", "999", "DE"));
  // Posting the same best score again does not make it newer.
  Keep(Named("Rival", "1000", "DE"));
  Keep(Named("Me", "1000", "DE"));
  // The rival list takes every country line whose score is at least the player's best (1000).
  EXPECT_EQ(Country("DE").body, "Rival;Null;1000\nMe;Null;1000\nBelow;Null;999");
}

TEST_P(ScorePostAndBoardsTest, BoardsWithoutRowsAnswerNullAndLongBoardsStopAtTheLimit) {
  EXPECT_EQ(World().body, "null");
  EXPECT_EQ(Race().body, "null");
  EXPECT_EQ(Country("US").body, "null");

  // 55 players with scores 1 to 55 and Nowhere make 56 rows, more than the limit of 50. The world
  // board then holds Nowhere and the 49 players from P55 down to P7.
  for (int score = 1; score <= 55; ++score) Keep(Named("P" + std::to_string(score), std::to_string(score)));
  // A player without a country: the neutral flag on the world board, and no country board.
  Keep(Named("Nowhere", "1000", "Null"));

  // Splits at line feeds and keeps empty pieces, so a stray line feed at the end would show up as
  // an empty last row. An answer of "null" counts as one row, which is why empty boards are
  // compared by their text.
  auto rows = [](const std::string& body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
      std::size_t end = body.find('\n', start);
      lines.push_back(body.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) return lines;
      start = end + 1;
    }
  };
  std::vector<std::string> world = rows(World().body);
  ASSERT_EQ(world.size(), 50u);
  EXPECT_EQ(world[0], "Nowhere;Null;1000;" + FlagUrl("Null"));
  EXPECT_EQ(world[1], "P55;Null;55;" + FlagUrl("US"));
  EXPECT_EQ(world.back(), "P7;Null;7;" + FlagUrl("US"));
  for (const std::string& line : world) EXPECT_FALSE(line.empty());

  struct Case {
    std::string limit;
    std::size_t rows;
  };
  // The US board has 55 players to offer: a limit of 500 is accepted but still yields 50 rows.
  for (const Case& c : {Case{"3", 3}, Case{"50", 50}, Case{"500", 50}}) {
    Reply reply =
        Post(P::pathCountryBoard, {{"table", "usetovvelmor"}, {"limit", c.limit}, {"country", "US"}});
    EXPECT_EQ(rows(reply.body).size(), c.rows) << "limit " << c.limit;
  }
  EXPECT_EQ(Post(P::pathWorldBoard, {{"table", "usetovvelmor"}, {"limit", "0"}}).body, "null");
  // Nowhere was stored with "Null" as its country, and that still makes no board of its own.
  EXPECT_EQ(Country("Null").body, "null");
}

TEST_P(ScorePostAndBoardsTest, RaceBoardRanksWinsMinusLossesThenWinsThenFewerAbandonedRaces) {
  struct Tally {
    const char* name;
    const char* win;
    const char* lose;
    const char* fail;
  };
  // Most, Clean and Even all come to 3 (5 - 2 and 4 - 1), so the later rules decide: Most has more
  // wins, and Clean has fewer abandoned races than Even, which was posted earlier. Quit comes to
  // -3. None has no races and is left out.
  for (const Tally& tally :
       {Tally{"Even", "4", "1", "1"}, Tally{"None", "0", "0", "0"}, Tally{"Most", "5", "2", "0"},
        Tally{"Quit", "0", "3", "3"}, Tally{"Clean", "4", "1", "0"}}) {
    Player player = Named(tally.name, "10");
    player.win = tally.win;
    player.lose = tally.lose;
    player.fail = tally.fail;
    Keep(player);
  }
  EXPECT_EQ(Race().body, "Most;Null;3\nClean;Null;3\nEven;Null;3\nQuit;Null;-3");
}

TEST_P(ScorePostAndBoardsTest, PostsOfOnePlayerArrivingTogetherAreEachCounted) {
  // Eight players' worth of connections post for one new player at once (on two servers, half on
  // each): the first posts race to make the row, the rest to add to it.
  constexpr int posters = 8;
  constexpr int postsEach = 20;
  std::atomic<int> answeredDone{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < posters; ++t) {
    // Odd-numbered threads use the second server when there is one; otherwise all eight share the
    // first.
    const ScoreServerProcess& server = (t % 2 == 1 && poster_) ? *poster_ : *server_;
    // t is copied because the loop goes on changing it while the threads run. The server and the
    // counter outlive the threads, which are joined below.
    threads.emplace_back([&server, &answeredDone, t] {
      httplib::Client client(server.BaseUrl());
      client.set_read_timeout(30);
      for (int i = 0; i < postsEach; ++i) {
        // t * 20 + i gives each post its own score from 0 to 159, so the best is 159 whatever
        // order they arrive in.
        Player ann = Named("Ann", std::to_string(t * postsEach + i));
        ann.win = "2";
        ann.lose = "1";
        auto result = client.Post(std::string(P::pathPostScore).c_str(), FormBody(ann.PostFields()),
                                  "application/x-www-form-urlencoded");
        // Only counted here, from several threads at once, hence the atomic; the total is checked
        // after the join.
        if (result && result->status == 200 && result->body == "Done") ++answeredDone;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  constexpr int posts = posters * postsEach;
  ASSERT_EQ(answeredDone.load(), posts);
  // 8 * 20 = 160 posts: the best score is 159, and the race value is 160 * (2 - 1) = 160. A lost
  // or doubled update would change the latter.
  EXPECT_EQ(Country("US").body, "Ann;Null;" + std::to_string(posts - 1));
  EXPECT_EQ(Race().body, "Ann;Null;" + std::to_string(posts));  // 2 wins and 1 loss a post
}

// Each test above runs three times, the last with two servers on one PostgreSQL database.
DASHRA_SERVER_BACKENDS(ScorePostAndBoardsTest);

}  // namespace
}  // namespace dashra::testing
