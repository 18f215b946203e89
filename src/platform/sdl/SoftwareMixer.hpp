#pragma once
// Mixes the playing AudioSources into interleaved float samples for a sound device. The main
// thread submits a snapshot of the sources after each frame; the device's thread mixes from its
// own copy and keeps playing smoothly between snapshots. A voice follows its source's
// PlaybackTime: it starts there, and jumps back to it when a source restarts or the two drift
// apart by more than kResyncSeconds, so what is heard matches what headless runs report.
// No SDL here: tests mix into buffers without a device.

#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/AudioClip.hpp"

namespace dashra {

class AudioMixer;

struct VoiceState {
  const void* id = nullptr;  // the source (never dereferenced by the mixing thread)
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  double time = 0;  // seconds into the clip
};

class SoftwareMixer {
 public:
  static constexpr double kResyncSeconds = 0.1;

  SoftwareMixer(int sampleRate, int channels);
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }

  // Main thread: the sources playing now (enabled, playing, with a clip), times the mixer's volume.
  void Submit(const AudioMixer& mixer);
  void Submit(std::vector<VoiceState> voices);
  // Any thread (the device's): `frames` frames of `Channels()` interleaved samples.
  void Mix(float* out, int frames);
  size_t ActiveVoices() const;

 private:
  struct Voice {
    VoiceState state;
    double position = 0;  // seconds into the clip
    double submittedTime = 0;
    bool finished = false;
  };
  void Reconcile(std::vector<VoiceState>& incoming);
  int sampleRate_, channels_;
  mutable std::mutex mutex_;
  std::vector<VoiceState> pending_;
  bool hasPending_ = false;
  std::vector<Voice> voices_;  // mixing thread only (under mutex_ while reconciling)
};

}  // namespace dashra
