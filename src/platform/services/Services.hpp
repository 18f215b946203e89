#pragma once
// The platform services of one launch, wired from the command line: the profile's paths, the
// settings (file, then --set overrides), the profile's lock, preferences store and device.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/Clock.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/Environment.hpp"
#include "platform/services/PreferencesStore.hpp"
#include "platform/services/ProfileLock.hpp"
#include "platform/services/ProfilePaths.hpp"
#include "platform/services/Settings.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"

namespace dashra {

class Services {
 public:
  struct Options {
    std::string profile = ProfilePaths::defaultProfile;  // --profile
    std::vector<std::string> settingOverrides;           // each --set, in command-line order
    const Environment* environment = nullptr;            // the process environment when null
    const Clock* clock = nullptr;                        // the system clock when null; must outlive
    SqlitePreferencesStore::Durability durability = SqlitePreferencesStore::Durability::powerLoss;
    bool memoryStore = false;  // keep the preferences in memory only (tests, throw-away runs)
  };

  // nullptr when the command line is wrong (bad profile name, bad --set, no data folder): the
  // reasons are in usageErrors, for a usage message; or when another process plays the profile:
  // the reason is in startErrors. A damaged settings file or store is neither: it is logged and
  // the launch goes on with defaults.
  static std::unique_ptr<Services> Start(const Options& options, std::vector<std::string>& usageErrors,
                                         std::vector<std::string>& startErrors);

  ProfilePaths paths;
  Settings settings;
  ProfileLock lock;  // declared before the store: released only after the store is closed
  std::unique_ptr<PreferencesStore> store;
  Device device;

 private:
  Services(ProfilePaths paths, Settings settings, ProfileLock lock, std::unique_ptr<PreferencesStore> store,
           Device device)
      : paths(std::move(paths)),
        settings(std::move(settings)),
        lock(std::move(lock)),
        store(std::move(store)),
        device(std::move(device)) {}
};

}  // namespace dashra
