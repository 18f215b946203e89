/*
 * Moves the listed sources on by real time; the pointers are not owned.
 */
#include "platform/engine/AudioMixer.hpp"

#include <algorithm>

#include "platform/engine/AudioSource.hpp"

namespace dashra {

// A source listed twice would advance at double speed, so repeats are ignored.
void AudioMixer::Add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) {
  std::erase(sources_, source);
}

void AudioMixer::Advance(float realSeconds) {
  for (AudioSource* s : sources_) s->AdvancePlayback(realSeconds);
}

}  // namespace dashra
