/*
 * Tracks the playback time of one clip, moved on through the scene's mixer, which OnEnable joins
 * and OnDisable leaves.
 */
#include "platform/engine/AudioSource.hpp"

#include <cmath>

#include "platform/engine/AudioMixer.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  GetScene().Audio().Add(this);
}

void AudioSource::OnDisable() {
  playing_ = false;
  GetScene().Audio().Remove(this);
}

void AudioSource::Play() {
  if (!clip || clip->Length() <= 0) {
    playing_ = false;
    return;
  }
  time_ = 0;
  playing_ = true;
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0;
}

void AudioSource::AdvancePlayback(float realSeconds) {
  if (!playing_ || !clip) return;
  float length = clip->Length();
  time_ += realSeconds * std::fabs(pitch);
  if (time_ < length) return;
  if (loop && length > 0) {
    // The overshoot carries into the next pass: a 2 s clip that reaches 2.3 goes on from 0.3.
    time_ = std::fmod(time_, length);
  } else {
    playing_ = false;
    time_ = 0;
  }
}

}  // namespace dashra
