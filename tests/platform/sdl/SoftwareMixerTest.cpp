/*
 * Checks the software mixer by measuring the samples it produces: tones are synthesized, hung on
 * audio sources in a scene, handed over with Submit and then pulled out with Mix. Pitch is read
 * back by counting zero crossings and loudness by the root mean square of the left channel. Every
 * change to a source or to the master volume is followed by a new Submit before the next Mix. The
 * last test drives the audio device itself and has to pass with or without sound hardware.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/AudioMixer.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SoundLibrary.hpp"
#include "platform/sdl/AudioDevice.hpp"
#include "platform/sdl/SoftwareMixer.hpp"

namespace dashra {
namespace {

std::shared_ptr<AudioClip> Tone(float hertz, float seconds) {
  SoundRecipe r;
  r.name = "tone";
  SoundLayer l;
  l.frequency = hertz;
  l.duration = seconds;
  // No fades, so the whole clip has one level and its RMS can be compared with volume / sqrt(2).
  l.attack = l.release = 0;
  r.layers.push_back(l);
  return SoundLibrary::Synthesize(r);
}

// Left channel of an interleaved stereo buffer.
std::vector<float> Left(const std::vector<float>& stereo) {
  std::vector<float> out;
  for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

// Counts rises through zero, one per period, and divides by the duration. Over 24000 samples at
// 48000 Hz each crossing is worth 2 Hz, so one missed at the edge still fits the 1 % allowed for
// 220 Hz. The buffer must not be empty.
double Frequency(const std::vector<float>& s, int rate) {
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  return crossings * static_cast<double>(rate) / static_cast<double>(s.size());
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += x * x;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

class SoftwareMixerTest : public ::testing::Test {
 protected:
  Scene scene;
  SoftwareMixer mixer{48000, 2};
  // Leaves the source stopped, so the caller decides whether to call Play. A null clip is allowed.
  AudioSource* Source(std::shared_ptr<AudioClip> clip, float volume, float pitch, bool loop) {
    auto* s = scene.CreateNode("Source")->AddComponent<AudioSource>();
    s->clip = std::move(clip);
    s->volume = volume;
    s->pitch = pitch;
    s->loop = loop;
    return s;
  }
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
  }
};

struct ToneCase {
  float pitch, volume;
  double hertz;
};

void PrintTo(const ToneCase& c, std::ostream* os) {
  *os << "pitch " << c.pitch << " volume " << c.volume;
}

class MixedTone : public SoftwareMixerTest, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(MixedTone, HasTheExpectedFrequencyAndLevel) {
  // Two seconds of tone last one second at pitch 2, still longer than the half second mixed, so no
  // silent tail lowers the RMS.
  Source(Tone(440, 2), GetParam().volume, GetParam().pitch, false)->Play();
  mixer.Submit(scene.Audio());
  std::vector<float> stereo = Mix(24000);  // half a second
  std::vector<float> left = Left(stereo);
  EXPECT_NEAR(Frequency(left, 48000), GetParam().hertz, GetParam().hertz * 0.01);
  EXPECT_NEAR(Rms(left), GetParam().volume / std::sqrt(2.0), 0.01);
  for (size_t i = 0; i < stereo.size(); i += 2) ASSERT_EQ(stereo[i], stereo[i + 1]);  // mono on both sides
}

INSTANTIATE_TEST_SUITE_P(Cases, MixedTone,
                         ::testing::Values(ToneCase{1, 0.8f, 440}, ToneCase{2, 0.5f, 880},
                                           ToneCase{0.5f, 0.25f, 220}));

TEST_F(SoftwareMixerTest, StartsAtThePlaybackTimeAndFollowsStopsAndRestarts) {
  // First half second silent, then a tone: a source already 0.5 s in is heard at once.
  SoundRecipe r;
  SoundLayer l;
  l.start = 0.5f;
  l.duration = 0.5f;
  l.attack = l.release = 0;
  r.layers.push_back(l);
  AudioSource* s = Source(SoundLibrary::Synthesize(r), 1, 1, false);
  s->Play();
  // 0.6 s lies 0.1 s into the tone; the 2400 frames mixed next cover 0.6 to 0.65 s.
  s->AdvancePlayback(0.6f);
  mixer.Submit(scene.Audio());
  EXPECT_GT(Rms(Left(Mix(2400))), 0.5);
  // A restart goes back to the silent start.
  s->Play();
  mixer.Submit(scene.Audio());
  EXPECT_EQ(Rms(Left(Mix(2400))), 0.0);
  // Stopped: nothing, and the voice is gone.
  s->Stop();
  mixer.Submit(scene.Audio());
  EXPECT_EQ(Rms(Left(Mix(2400))), 0.0);
  EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST_F(SoftwareMixerTest, LoopsWithoutAGapAndEndsOneShots) {
  Source(Tone(480, 0.05f), 1, 1, true)->Play();  // 24 whole periods: a seamless loop
  Source(Tone(1000, 0.05f), 1, 1, false)->Play();
  mixer.Submit(scene.Audio());
  std::vector<float> left = Left(Mix(4800));  // 0.1 s: the one-shot ends halfway
  // Both clips last 2400 frames, so from 3000 on only the loop's second pass sounds. The 1800
  // samples left hold 18 periods of 480 Hz, and at 26.7 Hz per crossing the tolerance of 10
  // accepts exactly 18.
  std::vector<float> late(left.begin() + 3000, left.end());
  EXPECT_NEAR(Frequency(late, 48000), 480, 10);
  EXPECT_NEAR(Rms(late), 1 / std::sqrt(2.0), 0.02);
}

TEST_F(SoftwareMixerTest, SilentSourcesAndMasterVolume) {
  Source(Tone(440, 1), 1, 1, false);  // never played
  Source(nullptr, 1, 1, false)->Play();
  mixer.Submit(scene.Audio());
  EXPECT_EQ(Rms(Left(Mix(1000))), 0.0);
  Source(Tone(440, 1), 1, 1, false)->Play();
  // The two silent sources are still in the scene and must add nothing to the expected 0.354.
  scene.Audio().masterVolume = 0.5f;
  mixer.Submit(scene.Audio());
  EXPECT_NEAR(Rms(Left(Mix(24000))), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(AudioDeviceTest, NoDeviceMeansSilenceNotACrash) {
  // On machines without sound this fails cleanly; with sound it plays nothing (no sources).
  Scene scene;
  AudioDevice device;
  std::string error;
  bool open = device.Open(error);
  // Called even when Open failed: Submit and Close have to cope with a closed device.
  device.Submit(scene.Audio());
  if (!open) {
    EXPECT_FALSE(error.empty());
  }
  device.Close();
  EXPECT_FALSE(device.IsOpen());
}

}  // namespace
}  // namespace dashra
