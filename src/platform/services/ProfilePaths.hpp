#pragma once
// Where a profile's files live: $XDG_DATA_HOME/dashra/<profile>/ (XDG_DATA_HOME defaulting to
// $HOME/.local/share), holding the preferences store, the device identifier and the lock that
// keeps the profile to one process. The profile name
// comes from the command line, so it is checked to stay a single plain folder name.

#include <optional>
#include <string>

#include "platform/services/Environment.hpp"

namespace dashra {

class ProfilePaths {
 public:
  static constexpr const char* defaultProfile = "default";
  static constexpr std::size_t maxProfileNameLength = 64;

  // "" when the name is usable: 1 to 64 of ASCII letters, digits, '-', '_' and '.', not starting
  // with '.'. Otherwise the reason, ready for a usage message.
  static std::string CheckProfileName(const std::string& name);

  // nullopt (with the reason in error) for a bad name or when neither XDG_DATA_HOME nor HOME gives
  // a usable base folder. Creates nothing.
  static std::optional<ProfilePaths> Resolve(const std::string& profile, const Environment& environment,
                                             std::string* error = nullptr);

  // $XDG_CONFIG_HOME/dashra/config.json (XDG_CONFIG_HOME defaulting to $HOME/.config); nullopt
  // when neither is set.
  static std::optional<std::string> SettingsFile(const Environment& environment);

  const std::string& Profile() const { return profile_; }
  // Without a trailing '/'.
  const std::string& Folder() const { return folder_; }
  std::string StoreFile() const { return folder_ + "/prefs.sqlite"; }
  std::string DeviceIdFile() const { return folder_ + "/device-id"; }
  std::string LockFile() const { return folder_ + "/profile.lock"; }

 private:
  ProfilePaths(std::string profile, std::string folder)
      : profile_(std::move(profile)), folder_(std::move(folder)) {}
  std::string profile_;
  std::string folder_;
};

}  // namespace dashra
