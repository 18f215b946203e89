/*
 * Checks how a setting gets its effective value from three layers: the built-in default, the JSON
 * file and the command line, the later one winning. Values go in through LoadFile and
 * ApplyOverride and are read back through the typed getters, often by way of Effective, which
 * turns them into text for comparison. LoadFile returns a list of problems, while ApplyOverride
 * returns one error text that is empty on success. The tests also hold that a bad value never
 * replaces a good one and that each problem in a file is logged once.
 */
#include "platform/services/Settings.hpp"

#include <gtest/gtest.h>

#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

// Reads a setting through the getter of its declared type and returns it as text, so one table can
// hold settings of different types. The type has to be looked up first, because a getter of the
// wrong type gives an empty value and a log line.
std::string Effective(const Settings& settings, const std::string& name) {
  const Settings::Definition* definition = Settings::Find(name);
  if (!definition) return "unknown";
  switch (definition->type) {
    case Settings::Type::text:
      return settings.GetText(name);
    case Settings::Type::integer:
      return Settings::ValueToText(Settings::Value(settings.GetInt(name)));
    case Settings::Type::number:
      return Settings::ValueToText(Settings::Value(settings.GetNumber(name)));
    case Settings::Type::flag:
      return Settings::ValueToText(Settings::Value(settings.GetFlag(name)));
  }
  return "?";
}

TEST(SettingsTest, EveryKnownSettingStartsAtItsDefault) {
  // The order counts as well as the content: the names are collected from this table and compared
  // with KnownNames as a sequence. A new setting needs its row at the matching place. Whole
  // numbers are written without a fraction, so 3.0 appears as "3".
  const std::vector<std::pair<std::string, std::string>> defaults = {
      {"scoreServerUrl", "http://127.0.0.1:8787"},
      {"scoreServerBasePath", "/VelmorDashra/Velmor/SQL"},
      {"relayHost", "127.0.0.1"},
      {"relayPort", "5055"},
      {"botRace", "false"},
      {"botRaceCrashSeconds", "0"},
      {"botLobbyRaceWith", ""},
      {"botTireSeconds", "0"},
      {"botShop", "false"},
      {"botRaceEvery", "0"},
      {"reportMemory", "false"},
      {"storeJournal", ""},
      {"privacyPolicyUrl", "http://127.0.0.1:8787/privacy"},
      {"storeUrl", "http://127.0.0.1:8787/store"},
      {"browserCommand", "xdg-open"},
      {"geocodingUrl", "https://maps.googleapis.com"},
      {"geocodingPlainHttpForTests", "false"},
      {"locationEnabled", "false"},
      {"locationLatitude", "0"},
      {"locationLongitude", "0"},
      {"advertsEnabled", "true"},
      {"advertInterstitialId", "local-interstitial"},
      {"advertRewardedId", "local-rewarded"},
      {"advertFillRate", "1"},
      {"advertLoadDelaySeconds", "1"},
      {"advertShowSeconds", "3"},
      {"analyticsMaxBytes", "1048576"},
      {"achievementMissionsId", "missions-completed"},
      {"achievementChallengesId", "challenges-completed"},
      {"reminderMinutes", "60"},
      {"videoRecording", "false"},
      {"cipherInitialKey", "k7Qz2x"},
  };
  Settings settings;
  std::vector<std::string> names;
  for (const auto& [name, value] : defaults) {
    EXPECT_EQ(Effective(settings, name), value) << name;
    names.push_back(name);
  }
  EXPECT_EQ(Settings::KnownNames(), names);
  EXPECT_EQ(settings.GetNumber("advertShowSeconds"), 3.0);
}

TEST(SettingsTest, FileValuesReplaceDefaultsAndTheCommandLineBeatsTheFile) {
  testing::TempFolder folder;
  const std::string file = folder / "config.json";
  // The longitude is a whole number in the JSON, yet it must be accepted for a number setting and
  // read back as -73.0.
  testing::WriteBytes(file, R"({ "relayHost": "10.0.0.2", "relayPort": 6000, "advertFillRate": 0.25,
                                 "locationEnabled": true, "locationLongitude": -73 })");
  Settings settings;
  // Given before the file is loaded, so this shows that loading does not wipe command-line values:
  // the port stays 7000 although the file says 6000.
  ASSERT_EQ(settings.ApplyOverride("relayPort=7000"), "");
  EXPECT_TRUE(settings.LoadFile(file).empty());
  ASSERT_EQ(settings.ApplyOverride("advertFillRate=0.5"), "");
  // The last assignment wins. The fill rate goes from 0.25 in the file to 0.5 and then 0.75.
  ASSERT_EQ(settings.ApplyOverride("advertFillRate=0.75"), "");
  EXPECT_EQ(settings.GetText("relayHost"), "10.0.0.2");
  EXPECT_EQ(settings.GetInt("relayPort"), 7000);
  EXPECT_EQ(settings.GetNumber("advertFillRate"), 0.75);
  EXPECT_TRUE(settings.GetFlag("locationEnabled"));
  EXPECT_EQ(settings.GetNumber("locationLongitude"), -73.0);
  EXPECT_EQ(settings.GetText("scoreServerUrl"), "http://127.0.0.1:8787");
}

TEST(SettingsTest, AMissingOrEmptyFileLeavesTheDefaults) {
  testing::TempFolder folder;
  // A file with nothing but white space counts as empty, not as broken JSON.
  testing::WriteBytes(folder / "empty.json", " \n");
  for (const std::string& file : {folder / "missing.json", folder / "empty.json"}) {
    Settings settings;
    // Neither file is a problem to report, so the returned list and the log must both be empty.
    std::vector<std::string> log = testing::LogLinesOf([&] { EXPECT_TRUE(settings.LoadFile(file).empty()); });
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(settings.GetInt("relayPort"), 5055);
  }
}

// One bad entry in an otherwise readable file. Both texts are searched for in the message, the
// setting's name with its quotes.
struct FileProblem {
  const char* json;
  const char* setting;  // named in the message
  const char* wanted;   // also in the message
};

TEST(SettingsTest, BadEntriesInTheFileAreNamedAndKeepTheirDefaults) {
  // The rows cover an unknown name, wrong types, values outside the range and malformed keys.
  // 99999999999 does not fit in 32 bits but must still be reported as out of range, and 6000.5
  // must be refused, not rounded.
  const FileProblem cases[] = {
      {R"({"relayPortt": 6000})", "relayPortt", "unknown setting"},
      {R"({"relayPort": "6000"})", "relayPort", "must be an integer, not a string"},
      {R"({"relayPort": 6000.5})", "relayPort", "must be an integer"},
      {R"({"relayPort": 70000})", "relayPort", "from 1 to 65535"},
      {R"({"relayPort": 99999999999})", "relayPort", "from 1 to 65535"},
      {R"({"relayHost": 127})", "relayHost", "must be a text"},
      {R"({"locationEnabled": "yes"})", "locationEnabled", "must be a flag"},
      {R"({"locationLatitude": 91})", "locationLatitude", "from -90 to 90"},
      {R"({"advertFillRate": null})", "advertFillRate", "must be a number, not null"},
      {R"({"advertShowSeconds": -1})", "advertShowSeconds", "0 or more"},
      {R"({"cipherInitialKey": "k7Qz2"})", "cipherInitialKey", "six characters"},
      {R"({"cipherInitialKey": "k7Q z2"})", "cipherInitialKey", "digits, letters"},
  };
  testing::TempFolder folder;
  const std::string file = folder / "config.json";
  for (const FileProblem& c : cases) {
    SCOPED_TRACE(c.json);
    // A good entry beside the bad one still applies.
    std::string json = c.json;
    json.insert(1, R"("storeUrl": "http://shop.local", )");
    testing::WriteBytes(file, json);
    Settings settings;
    std::vector<std::string> problems;
    std::vector<std::string> log = testing::LogLinesOf([&] { problems = settings.LoadFile(file); });
    // The checks below index the first problem, so the test must stop here if there is none.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NE(problems[0].find(file), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(std::string("'") + c.setting + "'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.wanted), std::string::npos) << problems[0];
    EXPECT_EQ(settings.GetText("storeUrl"), "http://shop.local");
    // The misspelt relayPortt has no definition, and so no default to compare with.
    if (const Settings::Definition* definition = Settings::Find(c.setting)) {
      EXPECT_EQ(Effective(settings, c.setting), Settings::ValueToText(definition->defaultValue));
    }
  }
}

TEST(SettingsTest, AFileThatIsNotAJsonObjectGivesOneLineDefaultsAndStaysUntouched) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"relayPort": 6000,)", "line 1, column 20: syntax error"},
      {"relayPort=6000", "line 1, column 1: syntax error"},
      {R"(["relayPort", 6000])", "must hold a JSON object"},
      {"\"text\"", "must hold a JSON object"},
      {"{\"relayPort\": 6000,\n \"advertFillRate\": 1e999}",
       "line 2, column 20: the number 1e999 is too large"},
      {"{\"relayHost\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nest deeper than"},
  };
  testing::TempFolder folder;
  const std::string file = folder / "config.json";
  for (const auto& [content, reason] : cases) {
    // The last content is over 200000 characters long, so only its beginning goes into the trace.
    SCOPED_TRACE(content.substr(0, 60));
    testing::WriteBytes(file, content);
    Settings settings;
    std::vector<std::string> problems;
    std::vector<std::string> log = testing::LogLinesOf([&] { problems = settings.LoadFile(file); });
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_NE(problems[0].find(file), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(reason), std::string::npos) << problems[0];
    // Several of these texts contain 6000 for the port, one of them in a complete entry before the
    // error. The default must hold all the same, as nothing is taken from a refused file.
    EXPECT_EQ(settings.GetInt("relayPort"), 5055);
    EXPECT_EQ(testing::ReadBytes(file), content);
  }
}

TEST(SettingsTest, LoadingAnotherFileForgetsTheFirstFilesValues) {
  testing::TempFolder folder;
  testing::WriteBytes(folder / "a.json", R"({"relayPort": 6000, "relayHost": "a"})");
  testing::WriteBytes(folder / "b.json", R"({"relayHost": "b"})");
  Settings settings;
  settings.LoadFile(folder / "a.json");
  settings.LoadFile(folder / "b.json");
  // The second file does not mention the port, so it falls back to the default 5055 and not to the
  // first file's 6000.
  EXPECT_EQ(settings.GetInt("relayPort"), 5055);
  EXPECT_EQ(settings.GetText("relayHost"), "b");
}

// An assignment as typed on the command line, and the setting to read back after it.
struct OverrideCase {
  const char* assignment;
  const char* name;
  const char* value;  // effective value afterwards, as text
};

TEST(SettingsTest, CommandLineValuesAreParsedByType) {
  const OverrideCase cases[] = {
      {"relayPort=1", "relayPort", "1"},
      {"relayPort=65535", "relayPort", "65535"},
      {"relayHost=", "relayHost", ""},
      {"scoreServerUrl=http://host:1/a=b", "scoreServerUrl", "http://host:1/a=b"},
      {"locationEnabled=true", "locationEnabled", "true"},
      {"locationEnabled=YES", "locationEnabled", "true"},
      {"locationEnabled=on", "locationEnabled", "true"},
      {"locationEnabled=1", "locationEnabled", "true"},
      {"locationEnabled=false", "locationEnabled", "false"},
      {"locationEnabled=No", "locationEnabled", "false"},
      {"locationEnabled=0", "locationEnabled", "false"},
      {"locationLatitude=-33.5", "locationLatitude", "-33.5"},
      {"advertLoadDelaySeconds=0", "advertLoadDelaySeconds", "0"},
      {"advertFillRate=1e-1", "advertFillRate", "0.1"},
      {"cipherInitialKey=a;b-c.", "cipherInitialKey", "a;b-c."},
  };
  for (const OverrideCase& c : cases) {
    Settings settings;
    // Start flags from the opposite value, so that every case changes something.
    if (std::string(c.name) == "locationEnabled") {
      // The first letter of the expected value picks the start: for "true" the flag is first set
      // to false. Without this, the "false" cases would pass even if the assignment did nothing,
      // since false is the default.
      ASSERT_EQ(
          settings.ApplyOverride(std::string("locationEnabled=") + (c.value[0] == 't' ? "false" : "true")),
          "");
    }
    EXPECT_EQ(settings.ApplyOverride(c.assignment), "") << c.assignment;
    EXPECT_EQ(Effective(settings, c.name), c.value) << c.assignment;
  }
}

// An assignment that must be refused, with part of the error it must give.
struct BadOverride {
  const char* assignment;
  const char* wanted;  // in the message
};

TEST(SettingsTest, BadCommandLineValuesAreRefusedWithAReason) {
  // The message depends on how far a value gets. 99999999999 is a readable integer outside the
  // range, while 999999999999999999999 exceeds 64 bits and is no integer at all. "short" has five
  // characters, but "ab_cd!" has six and fails on its characters. Names are case-sensitive. A nan
  // needs its own refusal, because it compares false with both ends of a range.
  const BadOverride cases[] = {
      {"relayPort", "expects name=value"},
      {"=5", "expects name=value"},
      {"relayport=5", "unknown setting 'relayport'"},
      {"relayPort=abc", "must be an integer"},
      {"relayPort=12x", "must be an integer"},
      {"relayPort= 12", "must be an integer"},
      {"relayPort=", "must be an integer"},
      {"relayPort=0", "from 1 to 65535"},
      {"relayPort=99999999999", "from 1 to 65535"},
      {"relayPort=999999999999999999999", "must be an integer"},
      {"locationEnabled=maybe", "must be a flag"},
      {"advertFillRate=1.5", "from 0 to 1"},
      {"advertFillRate=nan", "must be a number"},
      {"advertFillRate=inf", "must be a number"},
      {"locationLongitude=181", "from -180 to 180"},
      {"cipherInitialKey=short", "six characters"},
      {"cipherInitialKey=ab_cd!", "digits, letters"},
  };
  for (const BadOverride& c : cases) {
    Settings settings;
    const std::string error = settings.ApplyOverride(c.assignment);
    EXPECT_NE(error.find(c.wanted), std::string::npos) << c.assignment << " -> " << error;
    // These three settings are the targets of many of the rows, so a refused value that was stored
    // anyway would show here.
    EXPECT_EQ(settings.GetInt("relayPort"), 5055);
    EXPECT_EQ(settings.GetNumber("advertFillRate"), 1.0);
    EXPECT_EQ(settings.GetText("cipherInitialKey"), "k7Qz2x");
  }
}

TEST(SettingsTest, AskingWithTheWrongTypeOrAnUnknownNameGivesAnEmptyValueAndALogLine) {
  Settings settings;
  // Three calls ask for an existing setting by the wrong type and one uses an unknown name.
  // Nothing is converted: the port is not given as the text "5055", nor as a true flag for being
  // non-zero. Each call gives the empty value of the type asked for.
  std::vector<std::string> log = testing::LogLinesOf([&] {
    EXPECT_EQ(settings.GetText("relayPort"), "");
    EXPECT_EQ(settings.GetInt("relayHost"), 0);
    EXPECT_EQ(settings.GetNumber("noSuchSetting"), 0.0);
    EXPECT_FALSE(settings.GetFlag("relayPort"));
  });
  // One line for each of the four calls, so no mistake goes unlogged or is logged twice.
  EXPECT_EQ(log.size(), 4u);
}

}  // namespace
}  // namespace dashra
