/*
 * Turns a profile name and the environment into paths without touching the disk. Resolve() checks
 * the name before it looks for a base folder, so the name is what gets reported when both are
 * wrong. SettingsFile() uses the same folder lookup but takes no profile, so all profiles share
 * one settings file.
 */
#include "platform/services/ProfilePaths.hpp"

namespace dashra {

namespace {

// Plain ASCII ranges keep the answer independent of the locale. With '/' left out, a name cannot
// span several folders.
bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

// "/" becomes "", so that appending "/dashra" never doubles a slash.
std::string WithoutTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are to be ignored
// by the XDG rules), else $HOME + fallback.
std::optional<std::string> BaseFolder(const Environment& environment, const char* variable,
                                      const char* fallback) {
  std::string value = environment.GetOrEmpty(variable);
  if (!value.empty() && value.front() == '/') return WithoutTrailingSlashes(value);
  std::string home = environment.GetOrEmpty("HOME");
  if (home.empty() || home.front() != '/') return std::nullopt;
  // For example, HOME "/home/user/" with fallback "/.local/share" gives "/home/user/.local/share".
  return WithoutTrailingSlashes(home) + fallback;
}

}  // namespace

std::string ProfilePaths::CheckProfileName(const std::string& name) {
  if (name.empty()) return "the profile name is empty";
  if (name.size() > maxProfileNameLength)
    return "the profile name is longer than " + std::to_string(maxProfileNameLength) + " characters";
  // This also rules out "." and "..", which pass the character check below but would point outside
  // a folder of the profile's own.
  if (name.front() == '.') return "the profile name '" + name + "' starts with '.'";
  for (char c : name) {
    if (!IsNameCharacter(c))
      return "the profile name '" + name + "' may hold only letters, digits, '-', '_' and '.'";
  }
  return {};
}

std::optional<ProfilePaths> ProfilePaths::Resolve(const std::string& profile, const Environment& environment,
                                                  std::string* error) {
  std::string problem = CheckProfileName(profile);
  if (problem.empty()) {
    std::optional<std::string> base = BaseFolder(environment, "XDG_DATA_HOME", "/.local/share");
    if (base) return ProfilePaths(profile, *base + "/dashra/" + profile);
    problem = "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path";
  }
  if (error) *error = problem;
  return std::nullopt;
}

std::optional<std::string> ProfilePaths::SettingsFile(const Environment& environment) {
  std::optional<std::string> base = BaseFolder(environment, "XDG_CONFIG_HOME", "/.config");
  if (!base) return std::nullopt;
  return *base + "/dashra/config.json";
}

}  // namespace dashra
