// The game's own HTTP client against the server: its form encoding, its reading of answers.

#include "GameClient.hpp"
#include "ScoreServerFixture.hpp"

namespace dashra::testing {
namespace {

// Runs the game's own HTTP client against a started server, so that its form encoding and its
// reading of answers meet the server's real parsing. Form picks the server for the path, posts the
// fields and returns when Await sees the request done or its 30 seconds have passed. With two
// servers the score post goes to one and the reads to the other, so a board line shows that the
// post reached the shared database.
class GameClientTest : public ScoreServerFixture {
 protected:
  std::shared_ptr<HttpRequest> Form(std::string_view path, const HttpClient::Fields& fields) {
    return Await(client_.PostForm(ServerFor(path).BaseUrl() + std::string(path), fields));
  }
  CurlHttpClient client_;
};

TEST_P(GameClientTest, PostsReadsBoardsAndTheDaysRecordsAsTheGameDoes) {
  Player player;
  // Holds &, =, +, %, ? and a two-byte letter, which a form body has to escape: a slip in the
  // encoding would show as a different name on the boards below.
  player.name = "Zoë & Co = 1+1 100% ; ok?";
  player.name.erase(player.name.find(';'), 2);  // the one character a name may not hold
  player.avatar = "https://graph.example/1234/picture?width=128&height=128";
  player.score = "4321";
  player.country = "VN";
  player.win = "3";
  player.lose = "1";
  auto post = Form(P::pathPostScore, player.PostFields());
  EXPECT_EQ(post->Error(), "");
  EXPECT_EQ(post->Text(), "Done");

  auto world = Form(P::pathWorldBoard, {{"table", "usetovvelmor"}, {"limit", "50"}});
  EXPECT_EQ(world->Text(), player.name + ";" + player.avatar + ";4321;" + FlagUrl("VN"));
  auto country = Form(P::pathCountryBoard, {{"table", "usetovvelmor"}, {"limit", "50"}, {"country", "VN"}});
  EXPECT_EQ(country->Text(), player.name + ";" + player.avatar + ";4321");
  auto race = Form(P::pathRaceBoard, {{"table", "usetovvelmor"}, {"limit", "50"}});
  // 3 wins minus 1 loss.
  EXPECT_EQ(race->Text(), player.name + ";" + player.avatar + ";2");

  // Separators plus one: a record of n fields holds n - 1 semicolons.
  auto fields = [](const std::string& text) { return std::count(text.begin(), text.end(), ';') + 1; };
  auto mission = Form(P::pathMissions, {{"table", "missionsirun"}, {"date", "2018-1-9"}});
  EXPECT_EQ(fields(mission->Text()), P::missionFields) << mission->Text();
  auto challenge = Form(P::pathChallenge, {{"table", "challengeirun"}, {"date", "2018-1-9"}});
  EXPECT_EQ(fields(challenge->Text()), P::challengeFields) << challenge->Text();
}

TEST_P(GameClientTest, ARefusedPostIsAFailureToTheGame) {
  Player player;
  player.score = "-5";
  auto post = Form(P::pathPostScore, player.PostFields());
  EXPECT_EQ(post->StatusCode(), 400);
  EXPECT_NE(post->Error(), "");
  EXPECT_NE(post->Text(), "Done");
  // The database is new for this test, so the board stays empty unless the refused post left a
  // row.
  EXPECT_EQ(Form(P::pathWorldBoard, {{"table", "usetovvelmor"}, {"limit", "50"}})->Text(), "null");
}

DASHRA_SERVER_BACKENDS(GameClientTest);

}  // namespace
}  // namespace dashra::testing
