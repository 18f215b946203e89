#pragma once
// Plays one clip at a time. Playback time advances in real time (times pitch) through the scene's
// AudioMixer, also without a sound device, so isPlaying means the same everywhere.

#include <memory>

#include "platform/engine/AudioClip.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  float PlaybackTime() const { return time_; }
  // Advances playback; called by the mixer.
  void AdvancePlayback(float realSeconds);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace dashra
