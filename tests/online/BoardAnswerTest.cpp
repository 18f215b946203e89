// What a board shows of the score server's answer, for answers the real server never gives: blank
// lines, short lines, extra fields, failures; and which country lines become rivals.

#include "LocalAnswerServer.hpp"
#include "ScoreClientFixture.hpp"
#include "core/Modules.hpp"
#include "online/BoardRequest.hpp"
#include "online/CountryRivals.hpp"
#include "support/CaseName.hpp"

namespace dashra::testing {
namespace {

// Every kind returns inside the switch except race, which breaks out to the last return. There is
// no default label, so a kind added later would also get the race path until it has a case of its
// own.
std::string PathOf(BoardKind kind) {
  switch (kind) {
    case BoardKind::world:
      return std::string(P::pathWorldBoard);
    case BoardKind::country:
      return std::string(P::pathCountryBoard);
    case BoardKind::race:
      break;
  }
  return std::string(P::pathRaceBoard);
}

// The flag `usable` and the rows are separate expectations: an answer of only blank lines is
// usable yet has no rows, while an empty body is not usable at all.
struct BoardCase {
  std::string name;
  BoardKind kind;
  LocalAnswerServer::Answer answer;
  bool usable;
  std::vector<std::string> rows;  // as ScoreClientFixture::Shown gives them
};
void PrintTo(const BoardCase& c, std::ostream* out) {
  *out << c.name;
}

class BoardAnswers : public ScoreClientFixture, public ::testing::WithParamInterface<BoardCase> {};

// Runs one request per case against a local server and compares the flag, the rows and the body
// that was posted.
TEST_P(BoardAnswers, ShowTheirRowsWithTheRanksOfTheirLines) {
  const BoardCase& c = GetParam();
  LocalAnswerServer local;
  // Set before the routine starts, because the local server answers 404 on a path without an
  // answer.
  local.Set(PathOf(c.kind), c.answer);
  SetScoreServerLinks(local.BaseUrl());
  BecomePlayer(Player::Me("", 100));  // no country stored

  // Stays empty until the callback runs, so the assertion below also proves that failed answers
  // are reported to the caller and not dropped.
  std::optional<BoardAnswer> shown;
  screen->StartRoutine(GetBoard(c.kind, [&](const BoardAnswer& answer) { shown = answer; }));
  ASSERT_TRUE(RunUntilDone(screen));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->usable, c.usable);
  EXPECT_EQ(Shown(*shown), c.rows);
  // Exactly one request per board. Only the country board sends a country, and with none stored it
  // sends the word Null.
  EXPECT_EQ(local.Bodies(PathOf(c.kind)),
            std::vector<std::string>{c.kind == BoardKind::country ? "table=usetovvelmor&limit=50&country=Null"
                                                                  : "table=usetovvelmor&limit=50"});
}

const std::string flagA = "http://flags.example/A.png";

// A rank is the line's position in the answer, so skipped lines still count: with a blank line
// between them Ann is 1 and Bob is 3. A line needs three fields, or four on the world board where
// the flag is the fourth; shorter ones are left out and extra fields are ignored. A 500 answer is
// unusable even when its body holds a good line.
INSTANTIATE_TEST_SUITE_P(
    Answers, BoardAnswers,
    ::testing::Values(
        BoardCase{"nothing", BoardKind::world, {200, "null"}, false, {}},
        BoardCase{"empty", BoardKind::country, {200, ""}, false, {}},
        BoardCase{"server error", BoardKind::race, {500, "Ann;Null;5"}, false, {}},
        BoardCase{"final line feed",
                  BoardKind::country,
                  {200, "Ann;Null;5\nBob;Null;4\n"},
                  true,
                  {"1 Ann Null 5", "2 Bob Null 4"}},
        BoardCase{"blank line inside",
                  BoardKind::race,
                  {200, "Ann;Null;5\n\nBob;Null;-2"},
                  true,
                  {"1 Ann Null 5", "3 Bob Null -2"}},
        BoardCase{"short lines",
                  BoardKind::country,
                  {200, "Ann;Null\nBob;http://p.example/b.png;4\nCid"},
                  true,
                  {"2 Bob http://p.example/b.png 4"}},
        BoardCase{"world line without flag",
                  BoardKind::world,
                  {200, "Ann;Null;5\nBob;Null;4;" + flagA},
                  true,
                  {"2 Bob Null 4 " + flagA}},
        BoardCase{
            "extra fields", BoardKind::race, {200, "Ann;Null;5;more;still more"}, true, {"1 Ann Null 5"}},
        BoardCase{"only blank lines", BoardKind::world, {200, "\n\n"}, true, {}}),
    ByCaseName{});

// The expected lists start with the friend the test puts there beforehand, so the cases where
// nothing is added still expect one entry.
struct RivalCase {
  std::string name;
  LocalAnswerServer::Answer answer;
  StringList names;
  std::vector<float> scores;
};
void PrintTo(const RivalCase& c, std::ostream* out) {
  *out << c.name;
}

class CountryRivalLines : public ScoreClientFixture, public ::testing::WithParamInterface<RivalCase> {};

TEST_P(CountryRivalLines, AreRivalsWhenTheirWholeScoreIsAtLeastTheBestScore) {
  const RivalCase& c = GetParam();
  LocalAnswerServer local;
  local.Set(std::string(P::pathCountryBoard), c.answer);
  SetScoreServerLinks(local.BaseUrl());
  // The best score of 1000 is the threshold: 1001 and 1000 become rivals, 999 does not.
  BecomePlayer(Player::Me("DE", 1000));
  // From the social network, before this answer.
  Modules::fbNameEnemy = {"Friend"};
  // The answer must append to this entry, not replace it.
  Modules::fbHighScore = {3000};
  Modules::fbAvatarEnemy = {"Null"};

  screen->StartRoutine(GetScoreCountry(AddCountryRivals));
  ASSERT_TRUE(RunUntilDone(screen));
  EXPECT_EQ(Modules::fbNameEnemy, c.names);
  EXPECT_EQ(Modules::fbHighScore, c.scores);
  // The three lists hold one entry per rival, so the avatars must grow in step with the names.
  EXPECT_EQ(Modules::fbAvatarEnemy.size(), c.names.size());
}

// Scores must be plain digits that fit the number type: 1000.5, +2000 and the twenty-digit value
// are all refused although each is above 1000, and only 2000 is added.
INSTANTIATE_TEST_SUITE_P(
    Answers, CountryRivalLines,
    ::testing::Values(RivalCase{"at and below the best",
                                {200, "High;Null;1001\nEqual;Null;1000\nBelow;Null;999"},
                                {"Friend", "High", "Equal"},
                                {3000, 1001, 1000}},
                      RivalCase{"not whole numbers",
                                {200,
                                 "Half;Null;1000.5\nWord;Null;lots\nNone;Null;\nSigned;Null;+2000\nHuge;Null;"
                                 "99999999999999999999\nWhole;Null;2000"},
                                {"Friend", "Whole"},
                                {3000, 2000}},
                      RivalCase{"nothing", {200, "null"}, {"Friend"}, {3000}},
                      RivalCase{"failed", {503, "High;Null;5000"}, {"Friend"}, {3000}}),
    ByCaseName{});

}  // namespace
}  // namespace dashra::testing
