/*
 * Starts a launch in two stages. The first resolves the profile's paths and gathers the settings,
 * collecting usage errors as it goes so that one run can report several; any such error returns
 * before the lock is tried. The second takes the lock, then opens the store and the device, and a
 * profile already in use returns before the store is opened.
 */
#include "platform/services/Services.hpp"

#include "platform/engine/Log.hpp"
#include "platform/services/MemoryPreferencesStore.hpp"

namespace dashra {

std::unique_ptr<Services> Services::Start(const Options& options, std::vector<std::string>& usageErrors,
                                          std::vector<std::string>& startErrors) {
  const Environment system = Environment::System();
  const Environment& environment = options.environment ? *options.environment : system;
  const Clock& clock = options.clock ? *options.clock : Device::DefaultClock();

  std::string error;
  std::optional<ProfilePaths> paths = ProfilePaths::Resolve(options.profile, environment, &error);
  if (!paths) usageErrors.push_back(error);

  Settings settings;
  if (std::optional<std::string> file = ProfilePaths::SettingsFile(environment)) settings.LoadFile(*file);
  for (const std::string& assignment : options.settingOverrides) {
    // ApplyOverride's result overwrites error, so a path failure has to be pushed before this
    // loop.
    error = settings.ApplyOverride(assignment);
    if (!error.empty()) usageErrors.push_back(error);
  }
  // Tests the whole list, so errors the caller had already put in usageErrors stop the launch too.
  if (!paths || !usageErrors.empty()) return nullptr;

  ProfileLock::Outcome locked;
  ProfileLock lock = ProfileLock::Acquire(*paths, locked, error);
  if (locked == ProfileLock::Outcome::inUse) {
    startErrors.push_back(error);
    return nullptr;
  }
  if (locked == ProfileLock::Outcome::unavailable) LogError("services", error + "; playing without a lock");

  std::unique_ptr<PreferencesStore> store;
  if (options.memoryStore) {
    store = std::make_unique<MemoryPreferencesStore>();
  } else {
    SqlitePreferencesStore::Options storeOptions;
    storeOptions.durability = options.durability;
    storeOptions.clock = &clock;
    storeOptions.journalPath = settings.GetText("storeJournal");
    store = SqlitePreferencesStore::Open(paths->StoreFile(), storeOptions);
  }
  Device device = Device::Open(*paths, settings, environment, clock);
  return std::unique_ptr<Services>(
      new Services(*paths, std::move(settings), std::move(lock), std::move(store), std::move(device)));
}

}  // namespace dashra
