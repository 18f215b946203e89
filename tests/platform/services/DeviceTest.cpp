/*
 * Checks what the game learns about the machine it runs on: a lasting identifier, the system
 * language, the local time and an optional location. The identifier is read from a small file, or
 * created and written there when the file has nothing usable. The language comes from locale
 * strings, picked from the environment by a fixed precedence. Device::Open joins these with the
 * settings and a clock, and the last test follows them through it. Environments, clocks and
 * folders are supplied by the tests, so the results do not depend on the real machine.
 */
#include "platform/services/Device.hpp"

#include <gtest/gtest.h>

#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

// The form of a newly made identifier: 32 lowercase hexadecimal digits. An identifier that was
// already in the file need not look like this.
bool IsHexIdentifier(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceTest, TheIdentifierIsCreatedOnceAndKeptBesideTheStore) {
  testing::TempFolder folder;
  const std::string file = folder / "default/device-id";
  // The test does not make the "default" folder, so the call has to create it on the way.
  const std::string first = Device::LoadOrCreateIdentifier(file);
  EXPECT_TRUE(IsHexIdentifier(first)) << first;
  EXPECT_EQ(testing::ReadBytes(file), first + "\n");
  EXPECT_EQ(Device::LoadOrCreateIdentifier(file), first);
  // No temporary file is left behind by the atomic write.
  EXPECT_EQ(testing::FolderEntries(folder / "default"), std::vector<std::string>{"device-id"});
}

TEST(DeviceTest, EachProfileFolderHasItsOwnIdentifier) {
  testing::TempFolder folder;
  const std::string a = Device::LoadOrCreateIdentifier(folder / "a/device-id");
  const std::string b = Device::LoadOrCreateIdentifier(folder / "b/device-id");
  EXPECT_NE(a, b);
  // Two calls in a row must differ too, so an identifier cannot depend on the profile's path or on
  // a coarse clock alone.
  EXPECT_NE(Device::NewIdentifier(), Device::NewIdentifier());
}

TEST(DeviceTest, AnEmptyOrBlankFileGetsANewIdentifier) {
  // A file with only white space counts as having no identifier and is overwritten. Accepting it
  // would give such installations an empty identifier.
  for (const char* content : {"", "\n", "  \t\r\n"}) {
    // PrintToString shows the line breaks and tabs as escapes, which would be invisible in a
    // failure message.
    SCOPED_TRACE(::testing::PrintToString(std::string(content)));
    testing::TempFolder folder;
    const std::string file = folder / "device-id";
    testing::WriteBytes(file, content);
    const std::string id = Device::LoadOrCreateIdentifier(file);
    EXPECT_TRUE(IsHexIdentifier(id)) << id;
    EXPECT_EQ(testing::ReadBytes(file), id + "\n");
  }
}

TEST(DeviceTest, AnIdentifierWrittenByHandIsKeptAsItsFirstLine) {
  testing::TempFolder folder;
  const std::string file = folder / "device-id";
  // The spaces around the first line and its carriage return are dropped from the result, and the
  // second line is ignored. The file itself stays byte for byte as it was, since a usable
  // identifier is not written back.
  testing::WriteBytes(file, "  legacy-ID-42 \r\nsecond line\n");
  EXPECT_EQ(Device::LoadOrCreateIdentifier(file), "legacy-ID-42");
  EXPECT_EQ(testing::ReadBytes(file), "  legacy-ID-42 \r\nsecond line\n");
}

TEST(DeviceTest, AnIdentifierThatCannotBeSavedStillServesThisLaunch) {
  testing::TempFolder folder;
  // A folder where the file should be: unreadable as a file and impossible to replace.
  const std::string blocked = folder / "device-id";
  ASSERT_TRUE(std::filesystem::create_directory(blocked));
  testing::WriteBytes(folder / "not-a-folder", "x");
  // Saving fails in two ways: the path is itself a folder, or its parent is a plain file and no
  // folder can be made there.
  for (const std::string& file : {blocked, folder / "not-a-folder/device-id"}) {
    SCOPED_TRACE(file);
    std::string id;
    std::vector<std::string> log = testing::LogLinesOf([&] { id = Device::LoadOrCreateIdentifier(file); });
    EXPECT_TRUE(IsHexIdentifier(id)) << id;
    // The caller still gets a valid identifier, so the single log line is the sign that it will
    // not last.
    EXPECT_EQ(log.size(), 1u);
  }
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
  // A failed save must also clear up after itself: nothing but the two entries made above may
  // remain.
  EXPECT_EQ(testing::FolderEntries(folder.Path()), (std::vector<std::string>{"device-id", "not-a-folder"}));
}

struct LocaleCase {
  const char* locale;
  const char* language;
};

// The language is the part before the territory, encoding or modifier, in any letter case:
// pt_PT.UTF-8@euro is read as pt. The code must match whole, so ast_ES is not taken for a
// two-letter language. Several codes can share a name, as nb and nn do for Norwegian and he and iw
// for Hebrew.
TEST(DeviceTest, LocaleStringsNameTheirLanguage) {
  const LocaleCase cases[] = {
      {"ja_JP.UTF-8", "Japanese"},
      {"pt_BR", "Portuguese"},
      {"pt_PT.UTF-8@euro", "Portuguese"},
      {"zh_CN.UTF-8", "Chinese"},
      {"zh_TW", "Chinese"},
      {"en_US", "English"},
      {"en_GB.UTF-8", "English"},
      {"en", "English"},
      {"EN_us", "English"},
      {"de_DE@euro", "German"},
      {"fr_CA.ISO-8859-1", "French"},
      {"es_MX", "Spanish"},
      {"ca_ES.UTF-8@valencia", "Catalan"},
      {"eu_ES", "Basque"},
      {"nb_NO.UTF-8", "Norwegian"},
      {"nn_NO", "Norwegian"},
      {"sr_RS@latin", "Serbo-Croatian"},
      {"hr_HR", "Serbo-Croatian"},
      {"he_IL", "Hebrew"},
      {"iw_IL", "Hebrew"},
      {"id_ID", "Indonesian"},
      {"el_GR", "Greek"},
      {"fo_FO", "Faroese"},
      {"be_BY", "Belarusian"},
      {"uk_UA.UTF-8", "Ukrainian"},
      {"vi_VN", "Vietnamese"},
      {"th_TH.TIS-620", "Thai"},
      {"ko_KR.EUC-KR", "Korean"},
      {"C", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
      {"ast_ES", "Unknown"},
      {"ga_IE", "Unknown"},
      {"_JP", "Unknown"},
  };
  for (const LocaleCase& c : cases) EXPECT_EQ(Device::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceTest, TheLanguageNamesAreTheLocalizationTablesNames) {
  const std::vector<std::string> expected = {
      "Afrikaans",  "Arabic",   "Basque",  "Belarusian",     "Bulgarian",  "Catalan",   "Chinese",
      "Czech",      "Danish",   "Dutch",   "English",        "Estonian",   "Faroese",   "Finnish",
      "French",     "German",   "Greek",   "Hebrew",         "Hungarian",  "Icelandic", "Indonesian",
      "Italian",    "Japanese", "Korean",  "Latvian",        "Lithuanian", "Norwegian", "Polish",
      "Portuguese", "Romanian", "Russian", "Serbo-Croatian", "Slovak",     "Slovenian", "Spanish",
      "Swedish",    "Thai",     "Turkish", "Ukrainian",      "Vietnamese",
  };
  // Comparing vectors checks order and number as well as spelling: 40 names, sorted
  // alphabetically.
  EXPECT_EQ(Device::LanguageNames(), expected);
}

struct PrecedenceCase {
  std::map<std::string, std::string> environment;
  const char* language;
};

// An empty variable counts as not set and passes the choice on. The first one with a value decides
// even if it names no known language, so LC_ALL=C with LANG=fr_FR gives Unknown, not French.
// LC_CTYPE and LANGUAGE have no say.
TEST(DeviceTest, TheSystemLanguageFollowsLcAllThenLcMessagesThenLang) {
  const PrecedenceCase cases[] = {
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "Japanese"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "German"},
      {{{"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "German"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "fr_FR"}}, "French"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_CTYPE", "ja_JP"}, {"LANGUAGE", "ja"}}, "Russian"},
      {{{"LC_ALL", "C"}, {"LANG", "fr_FR"}}, "Unknown"},
      {{{"LC_ALL", "xx"}, {"LANG", "fr_FR"}}, "Unknown"},
      {{}, "Unknown"},
  };
  for (const PrecedenceCase& c : cases) {
    EXPECT_EQ(Device::SystemLanguageFrom(Environment::FromMap(c.environment)), c.language)
        << ::testing::PrintToString(c.environment);
  }
}

TEST(DeviceTest, OpenBringsTogetherIdentifierLanguageClockAndLocation) {
  testing::TempFolder folder;
  const std::string file = folder / "device-id";
  FixedClock clock({2017, 3, 5, 23, 59, 30});
  Settings settings;
  Device device = Device::Open(file, settings, Environment::FromMap({{"LANG", "vi_VN.UTF-8"}}), clock);
  // The file holds the 32 digits and a newline, so the newline is cut off before comparing.
  EXPECT_EQ(device.UniqueIdentifier(), testing::ReadBytes(file).substr(0, 32));
  EXPECT_EQ(device.SystemLanguage(), "Vietnamese");
  EXPECT_EQ(device.Location(), std::nullopt);
  // The clock moves after the device was opened, and Now must follow it: 23:59:30 plus 45 seconds
  // is 00:00:15 on the next day. The device therefore keeps using this clock, which has to outlive
  // it.
  clock.AdvanceSeconds(45);
  EXPECT_EQ(device.Now(), (LocalDateTime{2017, 3, 6, 0, 0, 15}));

  // ApplyOverride returns an error text, and an empty one means the setting was accepted.
  ASSERT_EQ(settings.ApplyOverride("locationEnabled=true"), "");
  ASSERT_EQ(settings.ApplyOverride("locationLatitude=48.85"), "");
  ASSERT_EQ(settings.ApplyOverride("locationLongitude=-2.35"), "");
  Device located = Device::Open(file, settings, Environment::FromMap({}), clock);
  // The same file gives the same identifier, although the settings and the environment are now
  // different.
  EXPECT_EQ(located.UniqueIdentifier(), device.UniqueIdentifier());
  EXPECT_EQ(located.Location(), (GeoLocation{48.85, -2.35}));
}

}  // namespace
}  // namespace dashra
