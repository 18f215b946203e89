/*
 * Turns snapshots of playing sources into interleaved audio. Submit leaves a snapshot in pending_,
 * the next Mix hands it to Reconcile, and the resulting voices_ carry their own positions from one
 * buffer to the next. One mutex guards both lists.
 */
#include "platform/sdl/SoftwareMixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioMixer.hpp"
#include "platform/engine/AudioSource.hpp"

namespace dashra {

SoftwareMixer::SoftwareMixer(int sampleRate, int channels)
    : sampleRate_(std::max(8000, sampleRate)), channels_(std::clamp(channels, 1, 8)) {}

void SoftwareMixer::Submit(const AudioMixer& mixer) {
  std::vector<VoiceState> voices;
  for (const AudioSource* s : mixer.Sources()) {
    if (!s || !s->IsPlaying() || !s->clip || s->clip->samples.empty() || !s->IsActiveAndEnabled()) continue;
    // Pitch loses its sign here, so a negative pitch plays forwards at the same speed.
    voices.push_back({s, s->clip, std::clamp(s->volume, 0.0f, 1.0f) * std::max(0.0f, mixer.masterVolume),
                      std::fabs(s->pitch), s->loop, s->PlaybackTime()});
  }
  Submit(std::move(voices));
}

void SoftwareMixer::Submit(std::vector<VoiceState> voices) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A newer snapshot replaces one that hasn't been mixed yet. Each state needs a non-null clip,
  // because Mix dereferences it.
  pending_ = std::move(voices);
  hasPending_ = true;
}

size_t SoftwareMixer::ActiveVoices() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_.size();
}

// Rebuilds the voice list from the snapshot, so voices absent from it stop. Runs with mutex_
// already held by Mix.
void SoftwareMixer::Reconcile(std::vector<VoiceState>& incoming) {
  std::vector<Voice> next;
  next.reserve(incoming.size());
  for (VoiceState& s : incoming) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.state.id == s.id && v.state.clip == s.clip; });
    Voice v;
    if (it == voices_.end()) {
      v.position = s.time;
    } else {
      v = *it;
      double length = s.clip->Length();
      double drift = v.position - s.time;
      // Measures drift the short way round the loop: in a 10 s clip, position 9.98 against time
      // 0.03 is -0.05 s, not 9.95, and needs no jump.
      if (s.loop && length > 0) drift = std::remainder(drift, length);
      // A restart: the source's time went back (not a loop's wrap).
      bool restarted = s.time + 1e-6 < v.submittedTime && !(s.loop && v.submittedTime - s.time > length / 2);
      if (restarted || std::fabs(drift) > kResyncSeconds || v.finished) v.position = s.time;
      v.finished = false;
    }
    v.submittedTime = s.time;
    v.state = std::move(s);
    next.push_back(std::move(v));
  }
  voices_ = std::move(next);
}

void SoftwareMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  if (hasPending_) {
    Reconcile(pending_);
    pending_.clear();
    hasPending_ = false;
  }
  for (Voice& v : voices_) {
    if (v.finished) continue;
    const AudioClip& clip = *v.state.clip;
    const double length = clip.Length();
    const size_t n = clip.samples.size();
    // Pitch 1 at 48000 Hz advances 1/48000 s per frame, whatever the clip's own rate.
    const double step = v.state.pitch / sampleRate_;  // clip seconds per output frame
    for (int f = 0; f < frames; ++f) {
      if (v.position >= length) {
        if (v.state.loop && length > 0) {
          v.position = std::fmod(v.position, length);
        } else {
          v.finished = true;
          break;
        }
      }
      double index = v.position * clip.sampleRate;
      size_t i0 = static_cast<size_t>(index);
      // Interpolation at the last sample blends towards the first when looping, and otherwise
      // holds the last.
      size_t i1 = i0 + 1 < n ? i0 + 1 : (v.state.loop ? 0 : i0);
      float frac = static_cast<float>(index - static_cast<double>(i0));
      float sample = (clip.samples[i0] * (1 - frac) + clip.samples[i1] * frac) * v.state.volume;
      for (int c = 0; c < channels_; ++c) out[static_cast<size_t>(f) * channels_ + c] += sample;
      v.position += step;
    }
  }
  // Many voices at once: a soft knee above 0.9 keeps the sum below full scale without a hard edge;
  // everything quieter passes unchanged.
  for (size_t i = 0; i < static_cast<size_t>(frames) * channels_; ++i) {
    float x = out[i], m = std::fabs(x);
    // A peak of 1.0 becomes 0.9 + 0.1 * tanh(1), about 0.976.
    if (m > 0.9f) out[i] = std::copysign(0.9f + 0.1f * std::tanh((m - 0.9f) / 0.1f), x);
  }
}

}  // namespace dashra
