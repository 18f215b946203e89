#pragma once
// A recorded run (--record FILE / --replay FILE): everything a run depends on besides the program
// itself — the random seed, the clock at start, the screen size, the device identifier and system
// language, the profile store as it was before start-up, and every input event by frame. Replaying
// it on a throw-away copy of that profile reproduces the run exactly.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/PreferencesStore.hpp"

namespace dashra {

struct RunRecording {
  unsigned long long seed = 0;
  LocalDateTime clockStart;
  int screenWidth = 480, screenHeight = 800;
  std::string deviceIdentifier;
  std::string systemLanguage;
  std::vector<std::string> settings;  // the --set overrides of the recorded run
  std::map<std::string, PreferencesStore::Value> profile;
  std::vector<TimedInput> events;
  long long frames = 0;  // how many frames the run lasted

  bool Save(const std::string& path, std::string& error) const;
  static std::optional<RunRecording> Load(const std::string& path, std::string& error);
};

}  // namespace dashra
