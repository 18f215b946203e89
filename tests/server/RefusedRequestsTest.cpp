// Malformed, oversized and hostile requests: each is refused (status 400 and above, the answer
// "null", a reason) or, when it is a well-formed request, its text is stored verbatim. Nothing
// refused changes what is stored.

#include "ScoreServerFixture.hpp"

namespace dashra::testing {
namespace {

// Sends the server requests it must refuse and checks that the boards read the same afterwards.
// One player, the keeper, is stored first; the bad posts mostly reuse its idUser with other
// values, so that one accepted by mistake would alter a line already on the boards. Read takes all
// three boards as one value for comparing before and after. A second test posts text full of SQL
// syntax and expects it back unchanged or refused.
class RefusedRequestsTest : public ScoreServerFixture {
 protected:
  struct Boards {
    std::string world, country, race;
    bool operator==(const Boards&) const = default;
  };
  // Asks for the US board because Player's default country is US, which Keeper leaves as it is.
  Boards Read() const { return {World().body, Country("US").body, Race().body}; }

  static Player Keeper() {
    Player keeper;
    keeper.idUser = "keeper";
    keeper.name = "Keeper";
    keeper.score = "700";
    // A player without races is not listed on the race board; one win puts the keeper there, so
    // that board can show a change too.
    keeper.win = "1";
    return keeper;
  }
  // The keeper's post with every value changed, so that a post taken by mistake shows on the boards.
  static Player Changed() {
    // Keeps the keeper's idUser, so an accepted post lands on the same row: the name is replaced,
    // 900 beats 700, and the race value goes from 1 to 1 + 5 = 6.
    Player changed = Keeper();
    changed.name = "Changed";
    changed.score = "900";
    changed.win = "5";
    return changed;
  }
};

struct BadRequest {
  std::string what;
  std::string method;
  std::string target;
  std::string body;
  int status;
};

std::vector<BadRequest> BadRequests() {
  std::vector<BadRequest> cases;
  const std::string post(P::pathPostScore);
  // Starts from a fresh Player each time, so a case breaks only what its change sets and nothing
  // carries over to the next. The change runs before this returns, which is why the callers'
  // lambdas may capture loop variables by reference.
  auto changedPost = [&](std::string what, auto change, int status = 400) {
    Player player;
    player.idUser = "keeper";
    player.name = "Changed";
    player.score = "900";
    player.win = "5";
    change(player);
    cases.push_back({std::move(what), "POST", post, FormBody(player.PostFields()), status});
  };
  // 2147483648 is 2^31, one more than a signed 32-bit integer holds. " 12", "+5", "1e3" and "0x10"
  // are forms that common number parsers accept, so the server has to insist on plain digits.
  for (const char* score :
       {"-1", "1.5", "abc", "", "2147483648", "99999999999", " 12", "1e3", "0x10", "+5"}) {
    changedPost(std::string("score \"") + score + "\"", [&](Player& p) { p.score = score; });
  }
  changedPost("win -1", [](Player& p) { p.win = "-1"; });
  changedPost("lose x", [](Player& p) { p.lose = "x"; });
  changedPost("fail 1.0", [](Player& p) { p.fail = "1.0"; });
  changedPost("empty idUser", [](Player& p) { p.idUser = ""; });
  changedPost("idUser of 129 bytes", [](Player& p) { p.idUser = std::string(129, 'k'); });
  changedPost("name with ;", [](Player& p) { p.name = "Change;d"; });
  changedPost("name with a line feed", [](Player& p) { p.name = "Change\nd"; });
  changedPost("name with a carriage return", [](Player& p) { p.name = "Change\rd"; });
  // The length is given because a string built from the literal alone would end at the NUL: 4 + 1
  // + 3 = 8 bytes.
  changedPost("name with a NUL", [](Player& p) { p.name = std::string("Chan\0ged", 8); });
  changedPost("name of 97 bytes", [](Player& p) { p.name = std::string(97, 'n'); });
  changedPost("name not UTF-8", [](Player& p) { p.name = "Chang\xFF\xFE"; });
  // C0 AF spells "/" (2F) in two bytes where one is enough, which UTF-8 forbids.
  changedPost("name in overlong UTF-8", [](Player& p) { p.name = "\xC0\xAF"; });
  // ED A0 80 would decode to U+D800, a surrogate, which is not a character of its own.
  changedPost("name with a UTF-16 surrogate", [](Player& p) { p.name = "\xED\xA0\x80"; });
  changedPost("avatar javascript:", [](Player& p) { p.avatar = "javascript:alert(1)"; });
  changedPost("avatar file:", [](Player& p) { p.avatar = "file:///etc/passwd"; });
  changedPost("avatar without host", [](Player& p) { p.avatar = "http://"; });
  changedPost("avatar with a space", [](Player& p) { p.avatar = "https://a b/c.png"; });
  changedPost("avatar of 513 bytes", [](Player& p) { p.avatar = "https://" + std::string(505, 'a'); });
  // Case matters: "Null" is the accepted way to give no country, while "null" is refused.
  for (const char* country : {"usa", "us", "U1", "", "Null;", "null"}) {
    changedPost(std::string("country \"") + country + "\"", [&](Player& p) { p.country = country; });
  }
  // The change leaves the id as it was, as Player has no member for the table. The table is
  // swapped in the finished body instead, where 12 is the length of "usetovvelmor".
  changedPost("table of another game", [](Player& p) { p.idUser = "keeper"; });
  cases.back().body.replace(cases.back().body.find("usetovvelmor"), 12, "usetov");

  const std::string good =
      FormBody(Player{"keeper", "Changed", "Null", "900", "US", "5", "0", "0"}.PostFields());
  // fail is the last field of the post, so cutting at "&fail=" leaves the other eight whole.
  cases.push_back({"a missing field", "POST", post, good.substr(0, good.rfind("&fail=")), 400});
  cases.push_back({"an unknown field", "POST", post, good + "&admin=1", 400});
  cases.push_back({"a field twice", "POST", post, good + "&score=901", 400});
  // Lands on the end of the last value, making it "0%G1"; G is not a hex digit.
  cases.push_back({"a bad escape", "POST", post, good + "%G1", 400});
  cases.push_back({"a cut escape", "POST", post, good + "%4", 400});
  cases.push_back({"a piece without =", "POST", post, good + "&&", 400});
  cases.push_back({"an empty body", "POST", post, "", 400});
  // Send still labels this body as a urlencoded form, so it is the content that has to be refused.
  cases.push_back({"a multipart body", "POST", post,
                   "--x\r\nContent-Disposition: form-data; name=\"score\"\r\n\r\n9\r\n--x--", 400});
  cases.push_back({"fields in the address", "POST", post + "?score=950", good, 400});
  // The field pad is unknown as well, which alone would give 400; expecting 413 means the size is
  // judged first.
  cases.push_back({"a body over 8192 bytes", "POST", post, good + "&pad=" + std::string(9000, 'x'), 413});
  // Send makes a GET of any method other than POST and sends no body, so the fields travel in the
  // address.
  cases.push_back({"a GET of the post path", "GET", post + "?" + good, "", 405});
  cases.push_back({"an unknown path", "POST", "/VelmorDashra/Velmor/SQL/DropScores.php", good, 404});
  cases.push_back(
      {"a path outside the folder", "GET", "/VelmorDashra/Velmor/SQL/../../../etc/passwd", "", 404});

  const std::string world(P::pathWorldBoard);
  const std::string country(P::pathCountryBoard);
  // The limit has to be a number as a whole: "50 OR 1=1" is refused rather than read as 50.
  for (const char* limit : {"-1", "abc", "", "50; DROP TABLE players", "50 OR 1=1"}) {
    cases.push_back({std::string("world limit \"") + limit + "\"", "POST", world,
                     FormBody({{"table", "usetovvelmor"}, {"limit", limit}}), 400});
  }
  cases.push_back({"world without table", "POST", world, FormBody({{"limit", "50"}}), 400});
  cases.push_back({"world with a country", "POST", world,
                   FormBody({{"table", "usetovvelmor"}, {"limit", "50"}, {"country", "US"}}), 400});
  cases.push_back({"country ' OR '1'='1", "POST", country,
                   FormBody({{"table", "usetovvelmor"}, {"limit", "50"}, {"country", "' OR '1'='1"}}), 400});
  cases.push_back({"race with the mission table", "POST", std::string(P::pathRaceBoard),
                   FormBody({{"table", "missionsirun"}, {"limit", "50"}}), 400});
  // The first three have the right shape but name no calendar day, so the date must be checked
  // against the calendar and not just split into numbers.
  for (const char* date : {"2025-2-30", "2025-13-1", "2025-0-1", "0-1-1", "25-1-1x", "",
                           "2025-1-1' OR '1'='1", "2025/1/1", "-2025-1-1", "2025-1"}) {
    cases.push_back({std::string("mission date \"") + date + "\"", "POST", std::string(P::pathMissions),
                     FormBody({{"table", "missionsirun"}, {"date", date}}), 400});
  }
  cases.push_back({"challenge with the mission table", "POST", std::string(P::pathChallenge),
                   FormBody({{"table", "missionsirun"}, {"date", "2025-1-1"}}), 400});
  return cases;
}

TEST_P(RefusedRequestsTest, EveryBadRequestIsRefusedAndChangesNothingStored) {
  ASSERT_EQ(PostScore(Keeper()).body, "Done");
  const Boards before = Read();
  ASSERT_NE(before.world, "null");
  // The changed post itself is well formed: only what the cases break refuses it.
  ASSERT_EQ(FormBody(Changed().PostFields()).find('%'), std::string::npos);

  for (const BadRequest& bad : BadRequests()) {
    // ServerFor compares only the start of the target, so post paths with a query still go to the
    // server that takes the posts.
    Reply reply = Send(ServerFor(bad.target).BaseUrl(), bad.method, bad.target, bad.body);
    EXPECT_EQ(reply.status, bad.status) << bad.what;
    EXPECT_EQ(reply.body, "null") << bad.what;
    EXPECT_FALSE(reply.refusal.empty()) << bad.what;
  }
  EXPECT_EQ(Read(), before);
  // The server still keeps posts after all of them.
  EXPECT_EQ(PostScore(Changed()).body, "Done");
  // Shows that the comparison above can notice a change: the same kind of post, unbroken, does
  // alter the boards.
  EXPECT_NE(Read(), before);
}

TEST_P(RefusedRequestsTest, SqlMetacharactersInTheFieldsAreStoredVerbatimOrRefused) {
  struct Hostile {
    Player player;
    bool kept;
  };
  std::vector<Hostile> posts = {
      {{"o'brien' OR '1'='1", "O'Brien", "Null", "90", "US"}, true},
      {{"quote\"dash--", "\"quoted\" -- comment /*", "Null", "80", "US"}, true},
      {{"back\\slash%_", "back\\slash 100% _match_", "https://pictures.example/a'b\"c--.png", "70", "US"},
       true},
      {{"unicode", "Zoë 李 ' OR 1=1 --", "Null", "60", "US"}, true},
      {{"dollar", "$1 $$ ?1 :name @x", "Null", "50", "US"}, true},
      {{"id'\"`--/*\xF0\x9D\x84\x9E",
        "`tick` \xF0\x9F\x8F\x83 \xE2\x80\xAE\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A */", "Null", "49", "US"},
       true},
      {{"percent", "%00 %27 \\0 \\x27 \\' NUL", "https://p.example/%00%27?q='--", "48", "US"}, true},
      {{std::string(64, '\''), std::string(96, '\''), "Null", "47", "US"}, true},
      {{"drop1", "x'); DROP TABLE players;--", "Null", "40", "US"}, false},
      {{"drop2); DELETE FROM players;--", "Dropper", "Null", "40", "US"}, false},
      {{"drop3", "Dropper", "https://x/';DROP TABLE players", "40", "US"}, false},
      {{"drop4", "Dropper", "Null", "1 OR 1=1", "US"}, false},
      {{"drop5", "Dropper", "Null", "40", "' OR '1'='1"}, false},
  };
  std::string expected;
  for (const Hostile& hostile : posts) {
    Reply reply = PostScore(hostile.player);
    EXPECT_EQ(reply.body, hostile.kept ? "Done" : "null") << hostile.player.idUser;
    if (!hostile.kept) continue;
    if (!expected.empty()) expected += "\n";
    expected += hostile.player.name + ";" + hostile.player.avatar + ";" + hostile.player.score;
  }
  EXPECT_EQ(Country("US").body, expected);
  // Another post for a hostile id reaches the same row.
  Player again = posts[0].player;
  again.score = "95";
  ASSERT_EQ(PostScore(again).body, "Done");
  EXPECT_EQ(Country("US").body.substr(0, 12), "O'Brien;Null");
}

DASHRA_SERVER_BACKENDS(RefusedRequestsTest);

}  // namespace
}  // namespace dashra::testing
