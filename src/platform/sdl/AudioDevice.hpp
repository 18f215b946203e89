#pragma once
// The SDL sound device, fed by a SoftwareMixer. When no device can be opened (no sound server,
// no card) the game stays silent: Open returns false and Submit still accepts snapshots.

#include <memory>
#include <string>

#include "platform/sdl/SoftwareMixer.hpp"

namespace dashra {

class AudioMixer;

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // 48 kHz stereo float requested; false (silent) with the reason in `error`.
  bool Open(std::string& error);
  bool IsOpen() const { return device_ != 0; }
  // After each frame: what the scene's sources play now.
  void Submit(const AudioMixer& mixer);
  SoftwareMixer* Mixer() { return mixer_.get(); }
  void Close();

 private:
  static void Callback(void* self, unsigned char* stream, int bytes);
  unsigned device_ = 0;
  bool subsystem_ = false;
  std::unique_ptr<SoftwareMixer> mixer_;
};

}  // namespace dashra
