// The mission and the challenge of a day, from the schedule file, asked for as the game asks:
// the date as year-month-day without leading zeros. A broken schedule stops the server at start
// with a message naming the entry.

#include <fstream>

#include "ScoreServerFixture.hpp"

namespace dashra::testing {
namespace {

// Checks which mission and challenge the server answers for a date, and how it refuses to start on
// a bad schedule. This valid text is the base for the tests: BeforeStart writes it to the
// fixture's temporary folder, and the variants are made from it by Replaced. A test that needs
// another schedule sets schedule_ and calls StartServer again, because the server gets the path as
// a start argument. Broken schedules go through RunToEnd instead, which waits for the process to
// exit.
const std::string schedule = R"({
  "missionItemKinds": 3,
  "letters": "RUNDASH",
  "rotationStart": "2025-1-10",
  "missions": {
    "rotation": ["r0;a;0;5;0;100", "r1;b;1;6;1;2", "r2;c;2;7;2;1"],
    "dates": {"2025-3-3": "d;dated;1;9;4;2", "2026-01-09": "z;zeros;0;1;0;100"}
  },
  "challenges": {
    "rotation": ["c0;a;RUN;1;10,20", "c1;b;DASH;0;100,300"],
    "dates": {"2018-1-9": "c9;n;HARD;3;1,3"}
  }
})";

// Changes the first occurrence only and returns the text as it was when from is not found. Each
// from must therefore match the schedule to the letter, spaces included, or the variant equals the
// base.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class MissionScheduleTest : public ScoreServerFixture {
 protected:
  // Called by SetUp after folder_ exists and before the first StartServer, so Arguments already
  // picks up this path.
  void BeforeStart() override { schedule_ = Write("schedule.json", schedule); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::filesystem::path path = folder_ / name;
    // The stream is a temporary, closed at the end of this statement, so the text is on file
    // before a server is given the path. An existing file of that name is overwritten.
    std::ofstream(path) << text;
    return path.string();
  }
  Reply Mission(const std::string& date) const {
    return Post(P::pathMissions, {{"table", "missionsirun"}, {"date", date}});
  }
  Reply Challenge(const std::string& date) const {
    return Post(P::pathChallenge, {{"table", "challengeirun"}, {"date", date}});
  }
};

TEST_P(MissionScheduleTest, ADayGetsItsDatedRecordOrTheRotationsEntry) {
  struct Case {
    std::string date;
    std::string mission;
  };
  // The rotation's entry is the number of days since rotationStart, modulo its 3 entries:
  // 2025-1-13 is 3 days on, so entry 0, and 1145 = 3 * 381 + 2 gives entry 2. Days before the
  // start count backwards and wrap: -1 and -10 both give entry 2, where C++'s % alone would give
  // -1.
  const Case cases[] = {
      {"2025-3-3", "d;dated;1;9;4;2"},
      {"2025-03-03", "d;dated;1;9;4;2"},  // leading zeros name the same day
      {"2026-1-9", "z;zeros;0;1;0;100"},  // listed with leading zeros in the file
      {"2025-1-10", "r0;a;0;5;0;100"},    // the rotation's first day
      {"2025-1-11", "r1;b;1;6;1;2"},
      {"2025-1-13", "r0;a;0;5;0;100"},
      {"2025-1-9", "r2;c;2;7;2;1"},    // before the rotation's first day
      {"2024-12-31", "r2;c;2;7;2;1"},  // ten days before
      {"2028-2-29", "r2;c;2;7;2;1"},   // a leap day, 1145 days after
  };
  for (const Case& c : cases) {
    Reply reply = Mission(c.date);
    EXPECT_EQ(reply.status, 200) << c.date;
    EXPECT_EQ(reply.body, c.mission) << c.date;
  }
  // A dated record is found even for a day years before rotationStart. The two days after it take
  // entries 0 and 1 of the challenge rotation, which has its own length of 2.
  EXPECT_EQ(Challenge("2018-1-9").body, "c9;n;HARD;3;1,3");
  EXPECT_EQ(Challenge("2025-1-10").body, "c0;a;RUN;1;10,20");
  EXPECT_EQ(Challenge("2025-1-11").body, "c1;b;DASH;0;100,300");
}

TEST_P(MissionScheduleTest, AnEmptyRotationLeavesUnlistedDaysWithoutARecord) {
  schedule_ =
      Write("dated-only.json", Replaced(schedule, R"(["c0;a;RUN;1;10,20", "c1;b;DASH;0;100,300"])", "[]"));
  // SetUp has already started a server on schedule.json; this stops it and starts one on the new
  // file.
  StartServer();
  EXPECT_EQ(Challenge("2018-1-9").body, "c9;n;HARD;3;1,3");
  EXPECT_EQ(Challenge("2025-1-10").body, "null");
}

TEST_P(MissionScheduleTest, TheShippedScheduleGivesEveryDayAMissionAndAChallenge) {
  schedule_ = ScoreServerProcess::ShippedSchedule();
  StartServer();
  // An answer of "null" has no semicolon and counts as one field, so a day without a record fails
  // the comparison.
  auto fields = [](const std::string& record) { return std::count(record.begin(), record.end(), ';') + 1; };
  // Six weeks across the turn of a year.
  for (int day = 0; day < 42; ++day) {
    // Days 0 to 30 are December 1 to 31; day 31 becomes 2026-1-1 and day 41 becomes 2026-1-11.
    std::string date = day < 31 ? "2025-12-" + std::to_string(day + 1) : "2026-1-" + std::to_string(day - 30);
    Reply mission = Mission(date);
    Reply challenge = Challenge(date);
    EXPECT_EQ(fields(mission.body), P::missionFields) << date << ": " << mission.body;
    EXPECT_EQ(fields(challenge.body), P::challengeFields) << date << ": " << challenge.body;
  }
}

struct BrokenSchedule {
  std::string what;
  std::string text;
  std::string message;  // part of the log line that names the entry
};

std::vector<BrokenSchedule> BrokenSchedules() {
  return {
      {"five mission fields", Replaced(schedule, "r1;b;1;6;1;2", "r1;b;1;6;1"),
       "missions.rotation[1]: has 5 ';'-separated fields, not 6"},
      {"a day that does not exist", Replaced(schedule, "2018-1-9", "2025-2-30"),
       "challenges.dates[\"2025-2-30\"]: is not a calendar date"},
      {"one day twice", Replaced(schedule, "2026-01-09", "2025-03-03"),
       "missions.dates[\"2025-3-3\"]: is the same day as missions.dates[\"2025-03-03\"]"},
      {"a letter without a pickup", Replaced(schedule, "c0;a;RUN;", "c0;a;RUNE;"),
       "challenges.rotation[0]: field 2 (word) has a letter that is not in \"letters\""},
      {"an empty word", Replaced(schedule, "c0;a;RUN;", "c0;a;;"),
       "challenges.rotation[0]: field 2 (word) does not have 1 to 16 letters"},
      {"reward kind 7", Replaced(schedule, "r0;a;0;5;0;100", "r0;a;0;5;7;100"),
       "missions.rotation[0]: field 4 (reward kind) is not 0 to 4"},
      {"nothing to collect", Replaced(schedule, "r0;a;0;5;0;100", "r0;a;0;0;0;100"),
       "missions.rotation[0]: field 3 (count to collect) is not a number from 1"},
      {"an item the game does not have", Replaced(schedule, "r2;c;2;", "r2;c;3;"),
       "missions.rotation[2]: field 2 (item index) is not a number below missionItemKinds (3)"},
      {"a reversed reward range", Replaced(schedule, "10,20", "20,10"),
       "challenges.rotation[0]: field 4 (reward range) is not \"a,b\" with numbers a <= b"},
      {"a signed number", Replaced(schedule, "r0;a;0;5;0;100", "r0;a;0;+5;0;100"),
       "missions.rotation[0]: field 3 (count to collect)"},
      {"a space the profile cannot keep", Replaced(schedule, "r0;a;", "r0;a b;"),
       "missions.rotation[0]: holds a character the game cannot keep"},
      {"a tab in a record", Replaced(schedule, "r0;a;", "r0;a\\t;"),
       "missions.rotation[0]: not UTF-8 text without control characters"},
      {"a record that is not text", Replaced(schedule, "\"d;dated;1;9;4;2\"", "42"),
       "missions.dates[\"2025-3-3\"]: is not a text"},
      {"an unknown entry", Replaced(schedule, "\"letters\"", "\"letter\""), "letter: unknown entry"},
      {"no challenges", Replaced(schedule, "\"challenges\"", "\"challenge\""), "challenges: is missing"},
      {"a key twice",
       Replaced(schedule, "\"missionItemKinds\": 3,", "\"missionItemKinds\": 3, \"missionItemKinds\": 4,"),
       "the key \"missionItemKinds\" is given twice"},
      {"not JSON", Replaced(schedule, "\"letters\": \"RUNDASH\",", "\"letters\": RUNDASH,"),
       "line 3, column "},
      {"a number beyond a double",
       Replaced(schedule, "\"missionItemKinds\": 3", "\"missionItemKinds\": 8E88885"),
       "not JSON: [json.exception.out_of_range.406] number overflow"},
  };
}

TEST_P(MissionScheduleTest, ABrokenScheduleStopsTheServerAtStartNamingTheEntry) {
  for (const BrokenSchedule& broken : BrokenSchedules()) {
    std::string path = Write("broken.json", broken.text);
    // StartServer would fail the test on a server that does not come up, so the process is run to
    // its end and its status and log are read. Port 0 keeps it clear of the fixture's own server,
    // which is still running.
    auto outcome = ScoreServerProcess::RunToEnd(
        {"--listen", "127.0.0.1:0", "--database", Database(), "--schedule", path, "--store-url", storeUrl});
    EXPECT_EQ(outcome.status, 1) << broken.what;
    EXPECT_EQ(outcome.output, "") << broken.what;
    // The message must also say which file it is about: the path as passed, followed by a colon.
    EXPECT_NE(outcome.log.find(path + ": "), std::string::npos) << broken.what << ": " << outcome.log;
    EXPECT_NE(outcome.log.find(broken.message), std::string::npos) << broken.what << ": " << outcome.log;
  }
  auto missing =
      ScoreServerProcess::RunToEnd({"--listen", "127.0.0.1:0", "--database", Database(), "--schedule",
                                    (folder_ / "none.json").string(), "--store-url", storeUrl});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.log.find("none.json: cannot be read"), std::string::npos) << missing.log;
}

// Runs on SQLite alone, as the expected answers follow from the schedule file and not from the
// database; no PostgreSQL cluster is started.
INSTANTIATE_TEST_SUITE_P(Schedules, MissionScheduleTest, ::testing::Values(Backend::sqlite), BackendName);

}  // namespace
}  // namespace dashra::testing
