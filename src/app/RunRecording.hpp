#pragma once
// A recorded run (--record FILE / --replay FILE): everything a run depends on besides the program
// itself — the random seed, the clock at start, the screen size, the device identifier and system
// language, the profile store as it was before start-up, and every input event by frame. Replaying
// it on a throw-away copy of that profile reproduces the run exactly.
//
// The file is one JSON object. Texts are JSON strings; a text that is not UTF-8 (a hand-edited
// profile value or device-id file) is written as {"bytes": "<hex>"} instead, so that the replay
// sees the very bytes the run saw. Reading refuses anything a recording of ours cannot hold —
// a field missing, unknown or out of the range the command line allows — naming the field.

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
  std::vector<TimedInput> events;  // in frame order, each before `frames`
  long long frames = 0;            // how many frames the run lasted

  std::string ToText() const;
  // Writes ToText() to path (see WriteUserFile: a terminal or pipe is written in place).
  bool Save(const std::string& path, std::string& error) const;
  // nullopt, with the reason in error, for a text that is not a recording.
  static std::optional<RunRecording> Parse(const std::string& text, std::string& error);
  // Parse of a file; the error starts with the path.
  static std::optional<RunRecording> Load(const std::string& path, std::string& error);
};

}  // namespace dashra
