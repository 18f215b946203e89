// The program as an operator runs it: `dashra --headless ... --report FILE`.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/services/ServicesTestSupport.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"

namespace dashra {
namespace {

// What one finished launch left behind. The exit code is -1 when the program did not exit by
// itself.
struct ProgramRun {
  int exitCode;
  std::string output;  // standard error and output together
};

// Runs the built program against a temporary folder that holds its data, its settings and the
// test's files. Launches within one test share that folder, so profiles and launch counters carry
// on from one to the next; separate tests start empty.
class HeadlessRunTest : public ::testing::Test {
 protected:
  std::string Command(const std::string& arguments) {
    // The two XDG variables keep the launch away from the user's own profiles. LC_ALL and
    // LC_MESSAGES would outrank LANG, so they are emptied to let `language` decide. A shell reads
    // the line and splits the arguments at spaces.
    return "XDG_DATA_HOME=" + folder.Path() + "/data XDG_CONFIG_HOME=" + folder.Path() +
           "/config LC_ALL= LC_MESSAGES= LANG=" + language + " " DASHRA_BINARY_DIR "/dashra " + arguments;
  }
  // Runs the game in the foreground and returns when it has ended.
  ProgramRun Dashra(const std::string& arguments) {
    // popen passes on standard output alone, so standard error is joined to it inside the shell.
    FILE* pipe = popen((Command(arguments) + " 2>&1").c_str(), "r");
    std::string output;
    // The pipe is read to its end before pclose. A game with much to say would otherwise block on
    // a full pipe while the test waited for it.
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  }
  // The game started in the background, its output going to the file `output`.
  pid_t Start(const std::string& arguments, const std::string& output) {
    // `exec env` replaces the shell with env and then with the game, so the pid from fork is the
    // game's own. Without it, kill could hit the shell and leave the game running.
    const std::string command = "exec env " + Command(arguments) + " >" + output + " 2>&1";
    pid_t pid = fork();
    if (pid == 0) {
      // Reached in the child alone. The parent returns at once, and the caller must Wait for the
      // pid later.
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      // If the shell cannot be started, the child leaves with 127. _exit skips the exit handlers
      // and buffers copied from the test program, which must not run twice.
      _exit(127);
    }
    return pid;
  }
  // Its exit code; -1 when a signal ended it.
  static int Wait(pid_t pid) {
    // Blocks until the process ends and also collects it, so no zombie stays behind.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A game has taken its profile once the profile's store exists.
  static bool AppearsWithin(const std::string& path, double seconds) {
    // The steady clock does not jump when the system time is set, so the limit holds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The file is looked for before the time is checked, so one that is already there counts even
    // with a limit of zero.
    while (!std::filesystem::exists(path)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // Parses the report of the latest launch that wrote report.json. The next such launch replaces
  // the file, so a test that compares two keeps the first in a variable. A missing or broken file
  // throws and fails the test.
  nlohmann::json Report() {
    std::ifstream in(folder / "report.json");
    return nlohmann::json::parse(in);
  }
  testing::TempFolder folder;
  // Read each time a command is built, so a test sets it before launching.
  std::string language = "en_US.UTF-8";
};

// Three launches: a new profile, the same one an hour later, and a second profile. They show what
// is a default, what is kept and what belongs to one profile.
TEST_F(HeadlessRunTest, TheReportShowsTheLoadedProfileTheLaunchCounterAndTheDate) {
  ProgramRun first = Dashra("--headless --profile alice --frames 30 --clock 2026-12-23T08:00:00 --report " +
                            (folder / "report.json"));
  // An assertion and not an expectation, as there may be no report to read after a failed launch.
  ASSERT_EQ(first.exitCode, 0) << first.output;
  nlohmann::json r = Report();
  EXPECT_EQ(r["framesRun"], 30);
  EXPECT_EQ(r["totalUseGame"], 1);
  EXPECT_EQ(r["today"], "2026-12-23");
  std::string device = r["deviceIdentifier"];
  EXPECT_EQ(device.size(), 32u);
  // The values a new profile starts with. A change to the defaults has to be made here as well.
  EXPECT_EQ(r["profile"]["totalCoin"], 0);
  EXPECT_EQ(r["profile"]["totalSkis"], 5);
  EXPECT_EQ(r["profile"]["totalHeadStart"], 3);
  EXPECT_EQ(r["profile"]["totalScore"], 100.0);
  EXPECT_EQ(r["profile"]["gameGuide"], "YES");
  EXPECT_EQ(r["profile"]["newMissions"], true);
  EXPECT_EQ(r["profile"]["fbName"], "No name");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/data/dashra/alice/prefs.sqlite"));

  // 09:00 on the same date as the first launch at 08:00, so the launch counter moves to 2 but the
  // day does not change.
  ASSERT_EQ(Dashra("--headless --profile alice --frames 1 --clock 2026-12-23T09:00:00 --report " +
                   (folder / "report.json"))
                .exitCode,
            0);
  r = Report();
  EXPECT_EQ(r["totalUseGame"], 2);
  EXPECT_EQ(r["deviceIdentifier"], device);       // kept beside the store
  EXPECT_EQ(r["profile"]["newMissions"], false);  // same day: no second roll-over

  // Another name means another store: the counter starts at 1 again and the device gets an
  // identifier of its own.
  ASSERT_EQ(Dashra("--headless --profile bob --frames 1 --report " + (folder / "report.json")).exitCode, 0);
  EXPECT_EQ(Report()["totalUseGame"], 1);
  EXPECT_NE(Report()["deviceIdentifier"], device);
}

// The language follows the system's locale on a first launch. Index 7 is the place of Japanese in
// the text lists too.
TEST_F(HeadlessRunTest, AJapaneseSystemChoosesJapanese) {
  language = "ja_JP.UTF-8";
  ASSERT_EQ(Dashra("--headless --frames 1 --report " + (folder / "report.json")).exitCode, 0);
  EXPECT_EQ(Report()["profile"]["indexLanguage"], 7);
  EXPECT_EQ(Report()["profile"]["autoCheckLang"], 0);
}

// The arguments are refused before play: a missing, negative or non-numeric value, an unknown
// option or setting, a profile name that is a path, 30 February, a port above 65535, options that
// do not go together, and lengths that are infinite, huge or not a number. 2147483648 is one more
// than a 32-bit int can hold.
TEST_F(HeadlessRunTest, BadArgumentsGiveTheUsageAndExitCode2) {
  for (const char* arguments : {"--frames", "--frames -3", "--frames ten", "--bogus", "--profile ../escape",
                                "--clock 2026-02-30T00:00:00", "--set noSuchSetting=1",
                                "--set relayPort=99999", "--timedemo", "--replay x --script y",
                                "--seconds inf", "--seconds 1e300", "--seconds nan", "--frames 2147483648"}) {
    ProgramRun run = Dashra(std::string("--headless ") + arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: dashra"), std::string::npos) << arguments;
  }
  // Asking for help is not a mistake, so the exit code is 0.
  EXPECT_EQ(Dashra("--help").exitCode, 0);
}

// Here the arguments are well formed and the named file is at fault, so the exit code is 1 and not
// the 2 of a usage mistake.
TEST_F(HeadlessRunTest, AFileTheGameCannotUseEndsTheLaunchWithItsReasonAndExitCode1) {
  std::filesystem::create_directory(folder / "folder");
  testing::WriteBytes(folder / "words.txt", "0.5 key space\n1 swipe left now\n");
  // Month 13 and day 45 do not exist. The other fields are filled in so that the complaint is
  // about the clock.
  testing::WriteBytes(folder / "clock.json",
                      R"({"seed":1,"clock":[2026,13,45,0,0,0],"screen":[480,800],)"
                      R"("deviceIdentifier":"d","systemLanguage":"English","settings":[],)"
                      R"("profile":{},"events":[],"frames":1})");
  const std::pair<std::string, std::string> cases[] = {
      {"--replay " + (folder / "folder"), "cannot read '" + (folder / "folder") + "': Is a directory"},
      {"--script " + (folder / "folder"), "cannot read '" + (folder / "folder") + "': Is a directory"},
      {"--script " + (folder / "words.txt"), "words.txt: line 2: unexpected 'now' after the swipe event"},
      {"--replay " + (folder / "clock.json"), "clock.json: field 'clock' must be"},
  };
  for (const auto& [arguments, message] : cases) {
    ProgramRun run = Dashra("--headless --frames 1 " + arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << arguments << "\n" << run.output;
  }
}

// Follows bad bytes from the profile into the report and the recording, and from the recording
// into a replay. Both files are JSON, which must be valid UTF-8.
TEST_F(HeadlessRunTest, BytesOfTheProfileThatAreNotUtf8AreReportedAndRecordedAndReplayed) {
  const std::string profile = folder.Path() + "/data/dashra/odd";
  // A first launch makes the profile's folder and store, which are then edited by hand.
  ASSERT_EQ(Dashra("--headless --profile odd --frames 1").exitCode, 0);
  // The text is in two pieces because a hex escape takes in every hex digit after it: written as
  // one, \xfe would swallow the digits of the identifier.
  testing::WriteBytes(profile + "/device-id",
                      "\xff\xfe"
                      "0123456789abcdef\n");
  {
    // The inner block closes the store before the next launch, which needs the profile for itself.
    auto store = SqlitePreferencesStore::Open(profile + "/prefs.sqlite");
    // The first byte announces a two-byte character, but '(' cannot be the second, so the value is
    // not UTF-8.
    store->SetString("SaveBodyHero", "\xc3(");
    ASSERT_TRUE(store->Save());
  }
  ProgramRun recorded = Dashra("--headless --profile odd --bot --seed 3 --frames 120 --record " +
                               (folder / "run.json") + " --report " + (folder / "report.json"));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  nlohmann::json first = Report();
  // Each of the two bad bytes becomes one replacement character, the sound ones stay, and the line
  // end is dropped.
  EXPECT_EQ(first["deviceIdentifier"],
            "\uFFFD\uFFFD"
            "0123456789abcdef");
  EXPECT_EQ(first["profile"]["codeHeroUse"], "001");  // the edited value has no valid twin
  ASSERT_EQ(Dashra("--headless --replay " + (folder / "run.json") + " --report " + (folder / "report.json"))
                .exitCode,
            0);
  // The replay gives the same report, replaced characters included, so the recording has carried
  // the odd profile faithfully.
  EXPECT_EQ(Report(), first);
}

// A file can be written under another name and moved into place, but doing that to a pipe would
// cut off its reader. The test checks that the pipe is still there and that the JSON went through
// it.
TEST_F(HeadlessRunTest, APipeGivenForTheReportOrTheRecordingIsWrittenNotReplaced) {
  for (const char* option : {"--report", "--record"}) {
    const std::string pipe = folder / "out.pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // O_NONBLOCK also lets this open return before there is a writer.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // so that the game's open finds a reader
    ASSERT_GE(reader, 0);
    // Nothing is read until the game has ended, so its output has to fit in the pipe's buffer.
    ProgramRun run = Dashra(std::string("--headless --frames 1 ") + option + " " + pipe);
    EXPECT_EQ(run.exitCode, 0) << option << "\n" << run.output;
    std::string received;
    char buffer[4096];
    // Ends on 0, when the writers have closed and the pipe is empty, or on an error.
    for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
      received.append(buffer, static_cast<size_t>(n));
    close(reader);
    struct stat info {};
    // lstat does not follow links, so a link put in the pipe's place would be noticed.
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << option << ": the pipe was replaced";
    EXPECT_TRUE(nlohmann::json::accept(received)) << option << ": " << received.substr(0, 200);
    // No temporary file may stay beside the pipe; `data` holds the profile.
    EXPECT_EQ(testing::FolderEntries(folder.Path()), (std::vector<std::string>{"data", "out.pipe"}));
    // The next option makes a pipe of the same name, and mkfifo fails if one is there.
    std::filesystem::remove(pipe);
  }
}

// The long-run bot of the soaks: told to tire it stops steering some seconds into each stretch of
// play, so its runs end and it declines or takes the continues; told to shop it buys between runs.
// The report counts what the launch went through and samples the world's size once a minute of
// game time (the first frame, then each whole minute), with the resident memory only when asked.
TEST_F(HeadlessRunTest, ATiredShoppingBotsLaunchIsCountedAndSampledOnceAMinute) {
  struct Case {
    const char* what;
    std::string settings;
    bool tiresAndShops;
    bool memory;
  };
  const Case cases[] = {
      {"the plain bot", "", false, false},
      {"tired and shopping", "--set botTireSeconds=15 --set botShop=true --set reportMemory=true", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A profile for each case, so that what one bot earned or bought does not show in the other's
    // counts.
    const std::string profile = c.tiresAndShops ? "soak" : "plain";
    // 130 seconds of game time take in the marks at 0, 60 and 120, hence the three samples below.
    ProgramRun run = Dashra("--headless --bot --seed 3 --seconds 130 --profile " + profile + " " + c.settings +
                            " --report " + (folder / "report.json"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json r = Report();
    const nlohmann::json& counts = r["counts"];
    if (c.tiresAndShops) {
      // Lower limits, because how many runs and purchases fit in depends on the course of play.
      // The plain bot's counts are exact.
      EXPECT_GE(r["runsStarted"], 2) << "the tired bot's first run never ended";
      EXPECT_GE(counts["purchases"], 1) << "nothing bought between runs";
    } else {
      EXPECT_EQ(r["runsStarted"], 1);
      EXPECT_EQ(counts["purchases"], 0);
      EXPECT_EQ(counts["continues"], 0);
    }
    EXPECT_EQ(counts["racesStarted"], 0);
    const nlohmann::json& samples = r["samples"];
    ASSERT_EQ(samples.size(), 3u) << samples.dump();
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // A sample is taken on a frame, which can fall a little beside the mark, so up to a
      // thirtieth of a second is allowed. The marks are 60 times the index: 0, 60, 120.
      EXPECT_NEAR(samples[i]["gameSeconds"].get<double>(), 60.0 * static_cast<double>(i), 1.0 / 30) << i;
      EXPECT_GT(samples[i]["components"].get<long long>(), 0) << i;
      // Compares presence with the setting, so the memory figure must be there when asked for and
      // absent when not.
      EXPECT_EQ(samples[i].contains("residentKiB"), c.memory) << samples[i].dump();
      if (c.memory) {
        EXPECT_GT(samples[i]["residentKiB"].get<long long>(), 1000) << i;
      }
    }
    EXPECT_GT(samples[1]["components"].get<long long>(), samples[0]["components"].get<long long>())
        << "the world is built after the first frame";
  }
}

// Both signals must end the game in an orderly way, with complete files. Replaying the recording
// proves that it matches the report.
TEST_F(HeadlessRunTest, SigtermOrSigintEndsTheRunCleanlyWithItsReportAndRecording) {
  const std::pair<int, const char*> signals[] = {{SIGTERM, "terminated"}, {SIGINT, "interrupted"}};
  for (const auto& [signal, reason] : signals) {
    // The signal's number goes into the name, so the second round starts on a new profile.
    const std::string profile = "p" + std::to_string(signal);
    // The largest 32-bit int as the frame count, so that the signal and not the count ends the
    // run.
    pid_t game = Start("--headless --bot --seed 5 --profile " + profile + " --frames 2147483647 --report " +
                           (folder / "report.json") + " --record " + (folder / "run.json"),
                       folder / "out.txt");
    // The signal waits until the profile's store exists. Sent sooner, it could reach a program
    // that is still starting.
    ASSERT_TRUE(AppearsWithin(folder.Path() + "/data/dashra/" + profile + "/prefs.sqlite", 60));
    kill(game, signal);
    // Wait gives -1 for a process that died of the signal, so 0 shows that the game handled it and
    // left by itself.
    ASSERT_EQ(Wait(game), 0) << reason << "\n" << testing::ReadBytes(folder / "out.txt");
    nlohmann::json first = Report();
    EXPECT_EQ(first["endReason"], reason);
    // The recording holds the frames that were run: its replay ends there, having run them all.
    ASSERT_EQ(Dashra("--headless --replay " + (folder / "run.json") + " --report " + (folder / "report.json"))
                  .exitCode,
              0);
    nlohmann::json replayed = Report();
    // The reason is the one field that must differ, as the replay ran out of frames. It is checked
    // first and then overwritten, so the rest can be compared as a whole.
    EXPECT_EQ(replayed["endReason"], "frames");
    replayed["endReason"] = reason;
    EXPECT_EQ(replayed, first);
  }
}

// Three situations of one profile: taken by a running game, wanted by three at once, and left by a
// game that was killed.
TEST_F(HeadlessRunTest, WhileOneGamePlaysAProfileAnotherIsRefusedAndNothingIsLost) {
  // No profile is named, so this game and the next both take `default`.
  pid_t first = Start("--headless --frames 2147483647", folder / "first.txt");
  ASSERT_TRUE(AppearsWithin(folder.Path() + "/data/dashra/default/prefs.sqlite", 60));
  ProgramRun second = Dashra("--headless --frames 1");
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_NE(second.output.find("the profile 'default' is in use by another game"), std::string::npos)
      << second.output;
  // The first game must still end well: the refused launch has not disturbed it.
  kill(first, SIGTERM);
  ASSERT_EQ(Wait(first), 0) << testing::ReadBytes(folder / "first.txt");

  // Three at once on a new profile: each plays it in turn or is refused; none plays without saving.
  pid_t games[3];
  // All three are started before any is waited for, so they compete for the new profile.
  for (int i = 0; i < 3; ++i)
    games[i] = Start("--headless --profile new --frames 1", folder / ("game" + std::to_string(i) + ".txt"));
  int played = 0;
  for (int i = 0; i < 3; ++i) {
    // Waiting in the order of starting is fine, as the exit code of a game that ended earlier is
    // kept until it is asked for.
    const int code = Wait(games[i]);
    const std::string output = testing::ReadBytes(folder / ("game" + std::to_string(i) + ".txt"));
    EXPECT_TRUE(code == 0 || (code == 1 && output.find("is in use by another game") != std::string::npos))
        << output;
    // A clash must show as a refusal in the game's own words, not as an error of the database
    // beneath.
    EXPECT_EQ(output.find("database is locked"), std::string::npos) << output;
    // The comparison adds 1 for a game that played and 0 for one that was refused.
    played += code == 0;
  }
  EXPECT_GE(played, 1);
  ASSERT_EQ(Dashra("--headless --profile new --frames 1 --report " + (folder / "report.json")).exitCode, 0);
  // If two of the three played, the counter stood at 2 and this launch makes it 3. A lower number
  // would mean a launch was not saved.
  EXPECT_EQ(Report()["totalUseGame"], played + 1);  // every launch that played was saved

  // A game killed outright leaves no lock behind.
  pid_t killed = Start("--headless --profile killed --frames 2147483647", folder / "killed.txt");
  ASSERT_TRUE(AppearsWithin(folder.Path() + "/data/dashra/killed/prefs.sqlite", 60));
  // SIGKILL cannot be caught, so the game has no chance to release anything itself.
  kill(killed, SIGKILL);
  EXPECT_EQ(Wait(killed), -1);
  ProgramRun after = Dashra("--headless --profile killed --frames 1");
  EXPECT_EQ(after.exitCode, 0) << after.output;
}

// Uses a script for input, so the recording has a swipe, a key press and a release to bring back.
TEST_F(HeadlessRunTest, AReplayReproducesTheRecordedRunWithoutTouchingTheProfile) {
  testing::WriteBytes(folder / "script.txt", "0.5 swipe left\n1.0 key space\n1.2 keyup space\n");
  ProgramRun recorded = Dashra("--headless --profile p --frames 120 --script " + (folder / "script.txt") +
                               " --record " + (folder / "run.json") + " --report " + (folder / "first.json"));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  // Report reads report.json alone, so the first report is moved to that name.
  std::filesystem::rename(folder / "first.json", folder / "report.json");
  nlohmann::json first = Report();
  ASSERT_EQ(Dashra("--headless --replay " + (folder / "run.json") + " --report " + (folder / "report.json"))
                .exitCode,
            0);
  EXPECT_EQ(Report(), first);
  // The profile itself saw one launch only: the replay ran on a copy.
  ASSERT_EQ(Dashra("--headless --profile p --frames 1 --report " + (folder / "report.json")).exitCode, 0);
  // The recorded launch and this one make 2; a replay that wrote to the profile would have made it
  // 3.
  EXPECT_EQ(Report()["totalUseGame"], 2);
  // The same recording also serves for timing, which prints a rate.
  ProgramRun demo = Dashra("--headless --replay " + (folder / "run.json") + " --timedemo");
  EXPECT_EQ(demo.exitCode, 0);
  EXPECT_NE(demo.output.find("frames per second"), std::string::npos);
}

// Forty seconds of bot play give the replay far more to get wrong than the short script. The whole
// reports must be equal.
TEST_F(HeadlessRunTest, AReplayOfABotRunReproducesItsReportExactly) {
  ProgramRun recorded = Dashra("--headless --profile b --bot --seed 11 --seconds 40 --record " +
                               (folder / "bot.json") + " --report " + (folder / "report.json"));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  nlohmann::json first = Report();
  EXPECT_EQ(first["statusGame"], 2);                   // playing: the bot tapped through the menu
  EXPECT_GE(first["run"]["stepGuide"].get<int>(), 4);  // it followed the guided first run
  ASSERT_EQ(Dashra("--headless --replay " + (folder / "bot.json") + " --report " + (folder / "report.json"))
                .exitCode,
            0);
  EXPECT_EQ(Report(), first);
}

// A store that cannot be read must not stop the launch, and its bytes must be kept for whoever
// wants to rescue them.
TEST_F(HeadlessRunTest, ADamagedStoreIsMovedAsideAndTheGameStartsWithDefaults) {
  // No game has run yet, so the test makes the profile's folder itself.
  std::filesystem::create_directories(folder.Path() + "/data/dashra/default");
  const std::string store = folder.Path() + "/data/dashra/default/prefs.sqlite";
  testing::WriteBytes(store, "this is not a database");
  ProgramRun run = Dashra("--headless --frames 1 --report " + (folder / "report.json"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A counter of 1 shows that the game began with a new store.
  EXPECT_EQ(Report()["totalUseGame"], 1);
  int asideFiles = 0;
  // Searching backwards from position 0 can match just at the start, so this is a test for the
  // prefix. What follows it in the name is left open.
  for (auto& entry : std::filesystem::directory_iterator(folder.Path() + "/data/dashra/default"))
    if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
      ++asideFiles;
      EXPECT_EQ(testing::ReadBytes(entry.path()), "this is not a database");
    }
  // Exactly one: the damaged file was moved once and not copied again.
  EXPECT_EQ(asideFiles, 1);
}

}  // namespace
}  // namespace dashra

namespace dashra {
namespace {

// The check and the game must agree: what --check-content reports, a launch has to refuse too,
// with the same code in its message.
TEST_F(HeadlessRunTest, ContentIsCheckedAndTheGameRefusesABrokenCatalogue) {
  // The authored content has to pass first; otherwise the failures below would prove nothing.
  ProgramRun good = Dashra("--check-content");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_NE(good.output.find("0 problems"), std::string::npos);

  // A copy of the content whose first scene names a segment code no template has.
  std::filesystem::copy(DASHRA_SOURCE_DIR "/content", folder / "content",
                        std::filesystem::copy_options::recursive);
  std::string catalogue = testing::ReadBytes(folder / "content/catalogue/catalogue.json");
  nlohmann::json json = nlohmann::json::parse(catalogue);
  ASSERT_TRUE(json.contains("scenes"));
  // Put at the front, so the scene keeps its valid codes and the unknown one is all that is wrong
  // with it.
  json["scenes"][0]["codes"].insert(json["scenes"][0]["codes"].begin(), "NOSUCHCODE");
  testing::WriteBytes(folder / "content/catalogue/catalogue.json", json.dump());
  ProgramRun bad = Dashra("--check-content --content " + (folder / "content"));
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("NOSUCHCODE"), std::string::npos) << bad.output;
  ProgramRun refused = Dashra("--headless --frames 1 --content " + (folder / "content"));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.output.find("NOSUCHCODE"), std::string::npos);
}

TEST_F(HeadlessRunTest, ContentThatOnceAbortedTheGameIsRefusedWithAMessageAndExitCode1) {
  std::filesystem::copy(DASHRA_SOURCE_DIR "/content", folder / "content",
                        std::filesystem::copy_options::recursive);
  // A folder where the text table belongs, and the manifest's page given as true.
  std::filesystem::remove(folder / "content/text/texts.json");
  // The file was removed just before, as a folder cannot be made under a name in use.
  std::filesystem::create_directory(folder / "content/text/texts.json");
  nlohmann::json manifest = nlohmann::json::parse(testing::ReadBytes(folder / "content/ui/manifest.json"));
  manifest["page"] = true;
  testing::WriteBytes(folder / "content/ui/manifest.json", manifest.dump());
  // Both faults are in the content at once and both must be named in a single run, so the first
  // may not end the check.
  for (std::string mode : {"--check-content", "--headless --frames 1"}) {
    ProgramRun run = Dashra(mode + " --content " + (folder / "content"));
    EXPECT_EQ(run.exitCode, 1) << mode << ": " << run.output;
    EXPECT_NE(run.output.find("text/texts.json: not a regular file"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ui/manifest.json: manifest: field 'page': expected a text"), std::string::npos)
        << run.output;
  }
}

}  // namespace
}  // namespace dashra

namespace dashra {
namespace {

// A text of the table broken one way; the content check names the key and the language.
struct BrokenText {
  // Ends up in the name of the test, so it has to be unique and made of letters and digits.
  const char* name;
  const char* key;
  // The place in the key's list of texts, which the reported line shows as a language code: 3 for
  // DE, 7 for JP.
  int language;
  std::string text;
  const char* reported;
};
// One row for each kind of complaint: an empty text, a lost colour tag, a character the font
// lacks, and a text too wide for its label. The last repeats one word seven times to be sure of
// running over.
const BrokenText kBrokenTexts[] = {
    {"EmptyText", "menuShop", 3, "", "menuShop in DE: the text is empty"},
    {"LostColourTag", "menuNoteRate", 4, "Valora y opina.",
     "menuNoteRate in ES: '</color>' of the English text"},
    {"MissingGlyph", "menuShop", 7, "\xF4\x8F\xBF\xBD",
     "menuShop in JP: 1 character(s) missing from the font"},
    {"Overflow", "menuShop", 2, "BOUTIQUE BOUTIQUE BOUTIQUE BOUTIQUE BOUTIQUE BOUTIQUE BOUTIQUE",
     "menuShop in FR: overflows the label"},
};
// GoogleTest finds this function by the type's namespace and prints the short name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const BrokenText& c, std::ostream* os) {
  *os << c.name;
}

// HeadlessRunTest is already a test fixture, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenTextTest : public HeadlessRunTest, public ::testing::WithParamInterface<BrokenText> {};

TEST_P(BrokenTextTest, TheContentCheckReportsItWithKeyAndLanguage) {
  const BrokenText& c = GetParam();
  std::filesystem::copy(DASHRA_SOURCE_DIR "/content", folder / "content",
                        std::filesystem::copy_options::recursive);
  const std::string file = folder / "content/text/texts.json";
  nlohmann::json texts = nlohmann::json::parse(testing::ReadBytes(file));
  // Replaces one language of one key and leaves the rest as authored.
  texts[c.key][c.language] = c.text;
  testing::WriteBytes(file, texts.dump());
  ProgramRun run = Dashra("--check-content --content " + (folder / "content"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find(c.reported), std::string::npos) << run.output;
}

// Names the tests after the rows, so a failure shows the kind of fault and not a number.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenTextTest, ::testing::ValuesIn(kBrokenTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dashra
