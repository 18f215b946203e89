// The program as an operator runs it: `dashra --headless ... --report FILE`.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

struct ProgramRun {
  int exitCode;
  std::string output;  // standard error and output together
};

class HeadlessRunTest : public ::testing::Test {
 protected:
  ProgramRun Dashra(const std::string& arguments) {
    std::string command = "XDG_DATA_HOME=" + folder.Path() + "/data XDG_CONFIG_HOME=" + folder.Path() +
                          "/config LC_ALL= LC_MESSAGES= LANG=" + language +
                          " " DASHRA_BINARY_DIR "/dashra " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
  }
  nlohmann::json Report() {
    std::ifstream in(folder / "report.json");
    return nlohmann::json::parse(in);
  }
  testing::TempFolder folder;
  std::string language = "en_US.UTF-8";
};

TEST_F(HeadlessRunTest, TheReportShowsTheLoadedProfileTheLaunchCounterAndTheDate) {
  ProgramRun first = Dashra("--headless --profile alice --frames 30 --clock 2026-12-23T08:00:00 --report " +
                            (folder / "report.json"));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  nlohmann::json r = Report();
  EXPECT_EQ(r["framesRun"], 30);
  EXPECT_EQ(r["totalUseGame"], 1);
  EXPECT_EQ(r["today"], "2026-12-23");
  std::string device = r["deviceIdentifier"];
  EXPECT_EQ(device.size(), 32u);
  EXPECT_EQ(r["profile"]["totalCoin"], 0);
  EXPECT_EQ(r["profile"]["totalSkis"], 5);
  EXPECT_EQ(r["profile"]["totalHeadStart"], 3);
  EXPECT_EQ(r["profile"]["totalScore"], 100.0);
  EXPECT_EQ(r["profile"]["gameGuide"], "YES");
  EXPECT_EQ(r["profile"]["newMissions"], true);
  EXPECT_EQ(r["profile"]["fbName"], "No name");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/data/dashra/alice/prefs.sqlite"));

  ASSERT_EQ(Dashra("--headless --profile alice --frames 1 --clock 2026-12-23T09:00:00 --report " +
                   (folder / "report.json"))
                .exitCode,
            0);
  r = Report();
  EXPECT_EQ(r["totalUseGame"], 2);
  EXPECT_EQ(r["deviceIdentifier"], device);       // kept beside the store
  EXPECT_EQ(r["profile"]["newMissions"], false);  // same day: no second roll-over

  ASSERT_EQ(Dashra("--headless --profile bob --frames 1 --report " + (folder / "report.json")).exitCode, 0);
  EXPECT_EQ(Report()["totalUseGame"], 1);
  EXPECT_NE(Report()["deviceIdentifier"], device);
}

TEST_F(HeadlessRunTest, AJapaneseSystemChoosesJapanese) {
  language = "ja_JP.UTF-8";
  ASSERT_EQ(Dashra("--headless --frames 1 --report " + (folder / "report.json")).exitCode, 0);
  EXPECT_EQ(Report()["profile"]["indexLanguage"], 7);
  EXPECT_EQ(Report()["profile"]["autoCheckLang"], 0);
}

TEST_F(HeadlessRunTest, BadArgumentsGiveTheUsageAndExitCode2) {
  for (const char* arguments :
       {"--frames", "--frames -3", "--frames ten", "--bogus", "--profile ../escape",
        "--clock 2026-02-30T00:00:00", "--set noSuchSetting=1", "--set relayPort=99999", "--timedemo",
                                "--replay x --script y"}) {
    ProgramRun run = Dashra(std::string("--headless ") + arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: dashra"), std::string::npos) << arguments;
  }
  EXPECT_EQ(Dashra("--help").exitCode, 0);
}

TEST_F(HeadlessRunTest, AReplayReproducesTheRecordedRunWithoutTouchingTheProfile) {
  testing::WriteBytes(folder / "script.txt", "0.5 swipe left\n1.0 key space\n1.2 keyup space\n");
  ProgramRun recorded = Dashra("--headless --profile p --frames 120 --script " + (folder / "script.txt") + " --record " +
                               (folder / "run.json") + " --report " + (folder / "first.json"));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  std::filesystem::rename(folder / "first.json", folder / "report.json");
  nlohmann::json first = Report();
  ASSERT_EQ(Dashra("--headless --replay " + (folder / "run.json") + " --report " + (folder / "report.json")).exitCode, 0);
  EXPECT_EQ(Report(), first);
  // The profile itself saw one launch only: the replay ran on a copy.
  ASSERT_EQ(Dashra("--headless --profile p --frames 1 --report " + (folder / "report.json")).exitCode, 0);
  EXPECT_EQ(Report()["totalUseGame"], 2);
  ProgramRun demo = Dashra("--headless --replay " + (folder / "run.json") + " --timedemo");
  EXPECT_EQ(demo.exitCode, 0);
  EXPECT_NE(demo.output.find("frames per second"), std::string::npos);
}

TEST_F(HeadlessRunTest, AReplayOfABotRunReproducesItsReportExactly) {
  ProgramRun recorded = Dashra("--headless --profile b --bot --seed 11 --seconds 40 --record " + (folder / "bot.json") +
                               " --report " + (folder / "report.json"));
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  nlohmann::json first = Report();
  EXPECT_EQ(first["statusGame"], 2);  // playing: the bot tapped through the menu
  EXPECT_GE(first["run"]["stepGuide"].get<int>(), 4);  // it followed the guided first run
  ASSERT_EQ(Dashra("--headless --replay " + (folder / "bot.json") + " --report " + (folder / "report.json")).exitCode, 0);
  EXPECT_EQ(Report(), first);
}

TEST_F(HeadlessRunTest, ADamagedStoreIsMovedAsideAndTheGameStartsWithDefaults) {
  std::filesystem::create_directories(folder.Path() + "/data/dashra/default");
  const std::string store = folder.Path() + "/data/dashra/default/prefs.sqlite";
  testing::WriteBytes(store, "this is not a database");
  ProgramRun run = Dashra("--headless --frames 1 --report " + (folder / "report.json"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Report()["totalUseGame"], 1);
  int asideFiles = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder.Path() + "/data/dashra/default"))
    if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
      ++asideFiles;
      EXPECT_EQ(testing::ReadBytes(entry.path()), "this is not a database");
    }
  EXPECT_EQ(asideFiles, 1);
}

}  // namespace
}  // namespace dashra

namespace dashra {
namespace {

TEST_F(HeadlessRunTest, ContentIsCheckedAndTheGameRefusesABrokenCatalogue) {
  ProgramRun good = Dashra("--check-content");
  EXPECT_EQ(good.exitCode, 0) << good.output;
  EXPECT_NE(good.output.find("0 problems"), std::string::npos);

  // A copy of the content whose first scene names a segment code no template has.
  std::filesystem::copy(DASHRA_SOURCE_DIR "/content", folder / "content", std::filesystem::copy_options::recursive);
  std::string catalogue = testing::ReadBytes(folder / "content/catalogue/catalogue.json");
  nlohmann::json json = nlohmann::json::parse(catalogue);
  ASSERT_TRUE(json.contains("scenes"));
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
  std::filesystem::create_directory(folder / "content/text/texts.json");
  nlohmann::json manifest = nlohmann::json::parse(testing::ReadBytes(folder / "content/ui/manifest.json"));
  manifest["page"] = true;
  testing::WriteBytes(folder / "content/ui/manifest.json", manifest.dump());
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
