#pragma once
// Keeps the enabled audio sources and advances their playback time each frame. A sound device
// backend reads the same sources to produce samples.

#include <vector>

namespace dashra {

class AudioSource;

class AudioMixer {
 public:
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  const std::vector<AudioSource*>& Sources() const { return sources_; }
  // Frame step 8.
  void Advance(float realSeconds);
  float masterVolume = 1;

 private:
  std::vector<AudioSource*> sources_;
};

}  // namespace dashra
