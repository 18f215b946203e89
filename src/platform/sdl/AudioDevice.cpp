/*
 * Feeds SDL's audio thread from a SoftwareMixer: Open acquires the SDL subsystem, then the device,
 * and Callback pulls mixed samples whenever SDL needs more. Submit passes each snapshot to the
 * same mixer, whether or not a device is open. device_ and subsystem_ record what is held, so
 * Close releases just that and can be repeated.
 */
#include "platform/sdl/AudioDevice.hpp"

#include <SDL2/SDL.h>

namespace dashra {

AudioDevice::~AudioDevice() {
  Close();
}

bool AudioDevice::Open(std::string& error) {
  if (device_) return true;
  // The mixer exists even without a device, so what would play can still be mixed (and tested).
  if (!mixer_) mixer_ = std::make_unique<SoftwareMixer>(48000, 2);
  // The flag survives a failed device open, so a retry does not initialise the subsystem twice.
  if (!subsystem_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("no sound: ") + SDL_GetError();
      return false;
    }
    subsystem_ = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!device_) {
    error = std::string("no sound device: ") + SDL_GetError();
    return false;
  }
  // The mixer is made for what the device grants (the device starts paused).
  if (have.freq != mixer_->SampleRate() || have.channels != mixer_->Channels()) {
    // SDL runs Callback on its own thread, so the lock keeps it off mixer_ during the replacement.
    SDL_LockAudioDevice(device_);
    mixer_ = std::make_unique<SoftwareMixer>(have.freq, have.channels);
    SDL_UnlockAudioDevice(device_);
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  if (device_) {
    // Waits for a running Callback to end; mixer_ stays, so Submit still works afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
  }
}

void AudioDevice::Submit(const AudioMixer& mixer) {
  if (mixer_) mixer_->Submit(mixer);
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  float* out = reinterpret_cast<float*>(stream);
  SoftwareMixer* m = device->mixer_.get();
  if (!m) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
  // Bytes become frames: 8192 bytes are 2048 floats, or 1024 stereo frames.
  m->Mix(out, bytes / static_cast<int>(sizeof(float)) / m->Channels());
}

}  // namespace dashra
