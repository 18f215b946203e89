/*
 * Checks how a profile name and an environment turn into a profile's folder and files, and where
 * the settings file lies. The environments are built from plain maps, so the variables of the
 * running process play no part. An accepted name gives a ProfilePaths value; a refused one gives
 * nothing, with the reason in the optional error text. The settings file depends on the
 * environment alone, not on a profile.
 */
#include "platform/services/ProfilePaths.hpp"

#include <gtest/gtest.h>

namespace dashra {
namespace {

// A variable left out of the map is unset, while one mapped to an empty text is set but empty; the
// table below has both.
struct FolderCase {
  std::map<std::string, std::string> environment;
  const char* profile;
  const char* folder;
};

TEST(ProfilePathsTest, TheProfileFolderFollowsXdgDataHomeOrHome) {
  // A trailing slash is not doubled: /data/ with race-2 gives /data/dashra/race-2. The last row
  // has no HOME, so a usable XDG_DATA_HOME is enough by itself.
  const FolderCase cases[] = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}}, "default", "/data/dashra/default"},
      {{{"XDG_DATA_HOME", "/data/"}, {"HOME", "/home/ann"}}, "race-2", "/data/dashra/race-2"},
      {{{"HOME", "/home/ann"}}, "default", "/home/ann/.local/share/dashra/default"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann/"}}, "p.1", "/home/ann/.local/share/dashra/p.1"},
      // A relative XDG folder is invalid by the XDG rules and ignored.
      {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}},
       "default",
       "/home/ann/.local/share/dashra/default"},
      {{{"XDG_DATA_HOME", "/"}}, "x", "/dashra/x"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.environment));
    std::string error;
    std::optional<ProfilePaths> paths =
        ProfilePaths::Resolve(c.profile, Environment::FromMap(c.environment), &error);
    ASSERT_TRUE(paths) << error;
    EXPECT_EQ(paths->Profile(), c.profile);
    EXPECT_EQ(paths->Folder(), c.folder);
    EXPECT_EQ(paths->StoreFile(), std::string(c.folder) + "/prefs.sqlite");
    EXPECT_EQ(paths->DeviceIdFile(), std::string(c.folder) + "/device-id");
  }
}

TEST(ProfilePathsTest, WithoutAnyBaseFolderTheProfileIsRefused) {
  // A relative HOME counts as no base at all; it is not resolved against the working directory.
  for (const auto& environment : std::vector<std::map<std::string, std::string>>{
           {}, {{"HOME", ""}}, {{"HOME", "relative"}, {"XDG_DATA_HOME", "also-relative"}}}) {
    std::string error;
    EXPECT_FALSE(ProfilePaths::Resolve("default", Environment::FromMap(environment), &error));
    EXPECT_NE(error.find("HOME"), std::string::npos) << error;
  }
}

TEST(ProfilePathsTest, OnlyPlainFolderNamesAreAcceptedAsProfiles) {
  const Environment environment = Environment::FromMap({{"HOME", "/home/ann"}});
  for (const std::string& good : {std::string("default"), std::string("a"), std::string("Player_2"),
                                  std::string("x.y-z"), std::string("a.."), std::string(64, 'n')}) {
    EXPECT_EQ(ProfilePaths::CheckProfileName(good), "") << good;
    EXPECT_TRUE(ProfilePaths::Resolve(good, environment)) << good;
  }
  // The explicit length 5 keeps the zero byte inside the name; without it the text would end as
  // "nul", a valid name. The 65 characters at the end are one more than the longest name accepted
  // above.
  for (const std::string& bad :
       {std::string(""), std::string("."), std::string(".."), std::string(".hidden"), std::string("../x"),
        std::string("a/b"), std::string("/abs"), std::string("a b"), std::string("tab\t"), std::string("é"),
        std::string("nul\0x", 5), std::string("a*"), std::string("~"), std::string(65, 'n')}) {
    std::string error;
    EXPECT_NE(ProfilePaths::CheckProfileName(bad), "") << ::testing::PrintToString(bad);
    EXPECT_FALSE(ProfilePaths::Resolve(bad, environment, &error)) << ::testing::PrintToString(bad);
    EXPECT_FALSE(error.empty());
  }
}

TEST(ProfilePathsTest, TheSettingsFileFollowsXdgConfigHomeOrHome) {
  EXPECT_EQ(ProfilePaths::SettingsFile(Environment::FromMap({{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/h"}})),
            "/cfg/dashra/config.json");
  EXPECT_EQ(ProfilePaths::SettingsFile(Environment::FromMap({{"HOME", "/h"}})),
            "/h/.config/dashra/config.json");
  EXPECT_EQ(ProfilePaths::SettingsFile(Environment::FromMap({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}})),
            "/h/.config/dashra/config.json");
  EXPECT_EQ(ProfilePaths::SettingsFile(Environment::FromMap({})), std::nullopt);
}

}  // namespace
}  // namespace dashra
