/*
 * Checks sound playback, particle bursts, seeded random numbers and rounding against values worked
 * out by hand. The audio and particle tests advance a scene in 0.1 s frames and look at the
 * component's state in between, while the random and rounding tests call their functions directly
 * and need no scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/AudioMixer.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {
namespace {

// At 1000 samples per second the sample count fixes the length: 0.25 s becomes 250 samples.
std::shared_ptr<AudioClip> Tone(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 1000;
  clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.5f);
  return clip;
}

TEST(AudioTest, PlaybackAdvancesInRealTimeTimesPitchEvenWhenPaused) {
  Scene scene;
  auto* source = scene.CreateNode("S")->AddComponent<AudioSource>();
  source->clip = Tone(0.5f);
  source->pitch = 2;
  source->Play();
  Time::timeScale = 0;  // sounds keep playing in the pause box
  // Two frames at pitch 2 play 2 x 0.1 x 2 = 0.4 s of the 0.5 s clip; the third would reach 0.6 s
  // and ends it.
  for (int i = 0; i < 2; ++i) scene.Frame(0.1f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.4f, 1e-5);
  scene.Frame(0.1f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioTest, LoopingSourcesWrapAndHiddenSourcesStop) {
  Scene scene;
  Node* n = scene.CreateNode("Music");
  auto* source = n->AddComponent<AudioSource>();
  source->clip = Tone(0.25f);
  source->loop = true;
  source->Play();
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_TRUE(source->IsPlaying());
  // 0.3 s of playback wraps once round the 0.25 s clip and leaves 0.05 s.
  EXPECT_NEAR(source->PlaybackTime(), 0.05f, 1e-5);
  n->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(scene.Audio().Sources().empty());
}

TEST(AudioTest, PlayWithoutAClipDoesNothing) {
  Scene scene;
  auto* source = scene.CreateNode("S")->AddComponent<AudioSource>();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
}

TEST(ParticleSystemTest, PlaysForItsDurationAndEndsWhenTheLastParticleDies) {
  Scene scene;
  auto* ps = scene.CreateNode("Burst")->AddComponent<ParticleSystem>();
  ps->duration = 0.2f;
  ps->burstCount = 10;
  ps->emissionRate = 0;
  ps->startLifetime = 0.5f;
  ps->Play();
  // The burst is emitted by Play itself, before any frame has run.
  EXPECT_EQ(ps->Particles().size(), 10u);
  // 0.3 s is past the 0.2 s duration but within the 0.5 s lifetime; the next three frames pass
  // that too.
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());  // particles still alive
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST(RandomTest, TheSameSeedGivesTheSameSequenceAndRangesHoldTheirBounds) {
  auto draw = [] {
    std::vector<float> v;
    // C++ leaves open which of the two calls runs first, so the sequence can be compared with a
    // second draw but not with fixed numbers.
    for (int i = 0; i < 20; ++i) v.push_back(static_cast<float>(Random::Range(0, 3)) + Random::Range(1.0f, 5.0f));
    return v;
  };
  Random::Seed(42);
  auto a = draw();
  Random::Seed(42);
  EXPECT_EQ(a, draw());
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    int r = Random::Range(0, 3);
    // The integer range leaves out its upper bound, while the float range may return it.
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    seen.insert(r);
    float f = Random::Range(1.0f, 5.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 5.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(Random::Range(5, 5), 5);  // empty range
}

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  // Ties go both down and up: 2.5 gives 2 but 3.5 gives 4. The 2.4 and 2.6 cases are no ties and
  // go to the nearest integer.
  const std::pair<double, double> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4, 2}, {2.6, 3}, {0.5, 0}, {1.5, 2}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

}  // namespace
}  // namespace dashra
