// The device-id file: whatever its bytes, the identifier it gives keys the profile's cipher, shows
// in the report and is recorded and read back exactly.

#include "FuzzInput.hpp"
#include "ProfileGame.hpp"
#include "app/RunRecording.hpp"
#include "platform/services/Device.hpp"

using namespace dashra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::InputFile file;
  const std::string identifier = Device::LoadOrCreateIdentifier(file.Write(fuzz::Text(data, size)));
  if (identifier.empty() || identifier.find('\n') != std::string::npos) std::abort();

  fuzz::ProfileGame game(identifier);
  game.Launch();  // the first launch writes the protected values under the device's key
  Modules::ResetToDefaults();
  game.Launch();  // the second reads them back through the verified read
  if (Modules::totalUseGame != 2 || Modules::newMissions) std::abort();

  RunRecording recording;
  recording.deviceIdentifier = identifier;
  recording.systemLanguage = "Japanese";
  recording.profile = game.store.Entries();
  std::string error;
  std::optional<RunRecording> back = RunRecording::Parse(recording.ToText(), error);
  if (!back || back->deviceIdentifier != identifier || back->ToText() != recording.ToText()) std::abort();
  return 0;
}
