/*
 * Starts the whole set of services in a temporary home folder and checks how profile, settings,
 * store and device fit together. Start returns nothing on failure and sorts the reasons into two
 * lists: one for wrong options, one for trouble while starting. A running Services object holds
 * its profile, so it must be destroyed before the same profile can start again.
 */
#include "platform/services/Services.hpp"

#include <gtest/gtest.h>

#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

TEST(ServicesTest, StartWiresTheProfileSettingsStoreAndDevice) {
  testing::TempFolder folder;
  const Environment environment = Environment::FromMap(
      {{"HOME", folder.Path()}, {"XDG_CONFIG_HOME", folder / "config"}, {"LANG", "ja_JP.UTF-8"}});
  std::filesystem::create_directories(folder / "config/dashra");
  testing::WriteBytes(folder / "config/dashra/config.json",
                      R"({"relayPort": 6000, "relayHost": "10.1.1.1"})");
  FixedClock clock({2026, 1, 2, 3, 4, 5});

  Services::Options options;
  options.profile = "second";
  // The file says 6000 and this override says 7000, so the port shows which source wins; relayHost
  // is set only in the file and must still come through.
  options.settingOverrides = {"relayPort=7000"};
  options.environment = &environment;
  options.clock = &clock;
  std::vector<std::string> errors, startErrors;
  std::unique_ptr<Services> services = Services::Start(options, errors, startErrors);
  ASSERT_TRUE(services) << ::testing::PrintToString(errors);
  EXPECT_TRUE(errors.empty());

  const std::string profileFolder = folder / ".local/share/dashra/second";
  EXPECT_EQ(services->paths.Folder(), profileFolder);
  EXPECT_EQ(services->settings.GetInt("relayPort"), 7000);
  EXPECT_EQ(services->settings.GetText("relayHost"), "10.1.1.1");
  EXPECT_EQ(services->device.SystemLanguage(), "Japanese");
  EXPECT_EQ(services->device.Now(), clock.Now());
  // The identifier is stored with one newline after it, which the device does not return.
  EXPECT_EQ(services->device.UniqueIdentifier() + "\n", testing::ReadBytes(profileFolder + "/device-id"));
  services->store->SetInt("SaveTotalUseGame", 1);
  ASSERT_TRUE(services->store->Save());
  // The first services must go before the second Start, which would otherwise find the profile in
  // use.
  services.reset();

  services = Services::Start(options, errors, startErrors);
  ASSERT_TRUE(services);
  EXPECT_EQ(services->store->GetInt("SaveTotalUseGame"), 1);
}

TEST(ServicesTest, ABadProfileNameOrSettingIsAUsageError) {
  testing::TempFolder folder;
  const Environment environment = Environment::FromMap({{"HOME", folder.Path()}});
  Services::Options options;
  options.environment = &environment;
  options.profile = "../escape";
  // Only the first entry is wrong. With the bad profile name that makes two errors, so Start goes
  // on collecting after the first one.
  options.settingOverrides = {"relayPort=x", "locationEnabled=true"};
  std::vector<std::string> errors, startErrors;
  EXPECT_FALSE(Services::Start(options, errors, startErrors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("../escape"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("relayPort"), std::string::npos) << errors[1];
  // Wrong options are refused before anything is created in the home folder.
  EXPECT_TRUE(testing::FolderEntries(folder.Path()).empty());
}

TEST(ServicesTest, AProfileIsPlayedByOneProcessAtATime) {
  testing::TempFolder folder;
  const Environment environment = Environment::FromMap({{"HOME", folder.Path()}});
  Services::Options options;
  options.environment = &environment;
  std::vector<std::string> usageErrors, startErrors;
  std::unique_ptr<Services> first = Services::Start(options, usageErrors, startErrors);
  ASSERT_TRUE(first);

  EXPECT_FALSE(Services::Start(options, usageErrors, startErrors));
  EXPECT_TRUE(usageErrors.empty());
  ASSERT_EQ(startErrors.size(), 1u);
  EXPECT_NE(startErrors[0].find("the profile 'default' is in use by another game"), std::string::npos)
      << startErrors[0];
  options.profile = "other";
  // The returned services are a temporary, destroyed at the end of this statement, so "other" is
  // free again while first still holds "default".
  EXPECT_TRUE(Services::Start(options, usageErrors, startErrors));

  first.reset();
  options.profile = "default";
  EXPECT_TRUE(Services::Start(options, usageErrors, startErrors));
}

}  // namespace
}  // namespace dashra
