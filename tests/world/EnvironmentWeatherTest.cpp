#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "core/Modules.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "world/DynamicWeather.hpp"

namespace dashra {
namespace {

using State = DynamicWeather::WeatherStates;

// 1/16 s frames keep every timer and volume step exact in binary.
constexpr float kFrame = 1.0f / 16;

ClipRef Loop(const char* name) {
  return std::make_shared<AudioClip>(AudioClip{name, 1000, std::vector<float>(2000, 0.1f)});  // 2 s
}

// A weather object as the scene has it: five looping effects (emitting no particles, so that
// only the weather draws random numbers), five loop sounds, and a silent source of its own.
struct WeatherRig {
  Scene scene;
  Node* node = nullptr;
  DynamicWeather* weather = nullptr;
  AudioSource* source = nullptr;
  std::array<ParticleSystem*, 5> effects{};
  std::array<ClipRef, 5> clips{Loop("Sunny"), Loop("ThunderStorm"), Loop("Mist"), Loop("Overcast"),
                               Loop("Snow")};

  WeatherRig() {
    node = scene.CreateNode("Weather");
    node->SetActive(false);
    source = node->AddComponent<AudioSource>();
    source->volume = 0;
    const char* names[] = {"Clouds", "Rain", "Mist", "Overcast", "Snow"};
    for (int i = 0; i < 5; ++i) {
      effects[i] = scene.CreateNode(names[i], node)->AddComponent<ParticleSystem>();
      effects[i]->loop = true;
      effects[i]->emissionRate = 0;
    }
    weather = node->AddComponent<DynamicWeather>();
    weather->_sunCloudsParticleSystem = effects[0];
    weather->_thunderStormParticleSystem = effects[1];
    weather->_mistParticleSystem = effects[2];
    weather->_overcastParticleSystem = effects[3];
    weather->_snowParticleSystem = effects[4];
    weather->_sunnyAudio = clips[0];
    weather->_thunderStormAudio = clips[1];
    weather->_mistAudio = clips[2];
    weather->_overcastAudio = clips[3];
    weather->_snowAudio = clips[4];
    weather->_sunFog = {0.9f, 0.8f, 0.1f, 1};
    weather->_thuderFog = {0.2f, 0.3f, 0.4f, 1};
    weather->_mistFog = {0.6f, 0.6f, 0.7f, 1};
    weather->_overcastFog = {0.4f, 0.5f, 0.5f, 1};
    weather->_snowFog = {1, 1, 0.9f, 1};
  }
  void Start() { node->SetActive(true); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(kFrame);
  }
  // Index of the one emitting effect, -1 for none, -2 for several.
  int Emitting() const {
    int found = -1;
    for (int i = 0; i < 5; ++i)
      if (effects[i]->IsEmitting()) found = found == -1 ? i : -2;
    return found;
  }
  // Holds the current weather: no pick for a long while.
  void Hold(State state) {
    weather->_weatherState = state;
    weather->_switchWeatherTimer = 1000;
  }
};

TEST(EnvironmentWeatherTest, CreationSwitchesOnThinExponentialFog) {
  WeatherRig rig;
  rig.scene.renderSettings.fog = false;
  rig.Start();
  EXPECT_TRUE(rig.scene.renderSettings.fog);
  EXPECT_EQ(rig.scene.renderSettings.fogMode, FogMode::exponentialSquared);
  EXPECT_FLOAT_EQ(rig.scene.renderSettings.fogDensity, 0.005f);
  EXPECT_EQ(rig.weather->_sunClouds.system, rig.effects[0]);
  EXPECT_EQ(rig.weather->_snow.system, rig.effects[4]);
}

TEST(EnvironmentWeatherTest, PicksOnTheFirstFrameThenEveryTwentySecondsAndOnlyThePickEmits) {
  const std::uint64_t seed = 11;
  Random::Seed(seed);
  std::vector<int> draws;
  for (int i = 0; i < 4; ++i) draws.push_back(Random::Range(0, 5));
  ASSERT_GE(std::set<int>(draws.begin(), draws.end()).size(), 2u) << "pick a seed with different draws";
  Random::Seed(seed);

  WeatherRig rig;
  rig.Start();
  for (int pick = 0; pick < 4; ++pick) {
    // Picks fall in frames 1, 321, 641, 961: 320 frames of 1/16 s are the 20 s between them. Each
    // round ends one frame after its pick; the next is checked in the frame before its pick.
    rig.Frames(pick == 0 ? 1 : 318);
    if (pick > 0) {
      EXPECT_EQ(static_cast<int>(rig.weather->_weatherState), draws[pick - 1] + 1) << "pick " << pick;
      EXPECT_FLOAT_EQ(rig.weather->_switchWeatherTimer, kFrame) << "pick " << pick;
      rig.Frames(1);
    }
    EXPECT_FLOAT_EQ(rig.weather->_switchWeatherTimer, 20) << "pick " << pick;
    EXPECT_EQ(rig.weather->_switchWeather, draws[pick]) << "pick " << pick;
    EXPECT_EQ(static_cast<int>(rig.weather->_weatherState), draws[pick] + 1) << "pick " << pick;
    EXPECT_EQ(rig.Emitting(), -1) << "a pick switches every emission off, pick " << pick;
    rig.Frames(1);
    EXPECT_EQ(rig.Emitting(), draws[pick]) << "pick " << pick;
    // The silent source takes the first weather's loop at once; later ones fade in (tested below).
    if (pick == 0) {
      EXPECT_EQ(rig.source->clip, rig.clips[draws[0]]);
    }
  }
}

TEST(EnvironmentWeatherTest, EachWeatherDrivesItsOwnEffectSoundLightAndFog) {
  struct Case {
    State state;
    int index;
    float intensity;  // default target
  };
  for (Case c :
       {Case{State::SunnyWeather, 0, 1}, Case{State::ThunderWeather, 1, 0}, Case{State::MistWeather, 2, 0.5f},
        Case{State::OvercastWeather, 3, 0.25f}, Case{State::SnowWeather, 4, 0.75f}}) {
    WeatherRig rig;
    rig.Start();
    rig.Hold(c.state);
    const std::array<Color, 5> fogs{rig.weather->_sunFog, rig.weather->_thuderFog, rig.weather->_mistFog,
                                    rig.weather->_overcastFog, rig.weather->_snowFog};
    rig.scene.renderSettings.lightIntensity = 0.5f;
    rig.scene.renderSettings.fogColor = {0, 0, 0, 0};
    rig.Frames(1);

    SCOPED_TRACE(c.index);
    EXPECT_EQ(rig.Emitting(), c.index);
    // The source was silent, so this weather's loop starts at once and fades in.
    EXPECT_EQ(rig.source->clip, rig.clips[c.index]);
    EXPECT_TRUE(rig.source->IsPlaying());
    EXPECT_TRUE(rig.source->loop);
    EXPECT_FLOAT_EQ(rig.source->volume, kFrame * 0.25f);
    const float step = kFrame * 0.1f;
    const float expected = c.intensity > 0.5f ? 0.5f + step : c.intensity < 0.5f ? 0.5f - step : 0.5f;
    EXPECT_NEAR(rig.scene.renderSettings.lightIntensity, expected, 1e-6);
    const float t = 0.1f * kFrame;
    const Color fog = rig.scene.renderSettings.fogColor;
    EXPECT_NEAR(fog.r, fogs[c.index].r * t, 1e-6);
    EXPECT_NEAR(fog.g, fogs[c.index].g * t, 1e-6);
    EXPECT_NEAR(fog.b, fogs[c.index].b * t, 1e-6);
    EXPECT_NEAR(fog.a, t, 1e-6);
  }
}

TEST(EnvironmentWeatherTest, SoundsCrossFadeThroughSilenceAtAQuarterPerSecond) {
  WeatherRig rig;
  rig.Start();
  rig.source->clip = rig.clips[0];
  rig.source->loop = true;
  rig.source->volume = 1;
  rig.source->Play();
  rig.Hold(State::ThunderWeather);

  rig.Frames(63);  // 1/64 of the volume per frame
  EXPECT_EQ(rig.source->clip, rig.clips[0]);
  EXPECT_FLOAT_EQ(rig.source->volume, 1.0f / 64);
  EXPECT_TRUE(rig.source->IsPlaying());
  rig.Frames(1);  // silent: the storm starts and begins to fade in in the same frame
  EXPECT_EQ(rig.source->clip, rig.clips[1]);
  EXPECT_TRUE(rig.source->IsPlaying());
  EXPECT_LT(rig.source->PlaybackTime(), 0.1f);
  EXPECT_FLOAT_EQ(rig.source->volume, 1.0f / 64);
  rig.Frames(63);
  EXPECT_FLOAT_EQ(rig.source->volume, 1);
  rig.Frames(10);
  EXPECT_FLOAT_EQ(rig.source->volume, 1);  // a volume never exceeds 1
  EXPECT_EQ(rig.source->clip, rig.clips[1]);
}

TEST(EnvironmentWeatherTest, LightMovesATenthPerSecondAndFogBlendsATenthOfTheWayPerSecond) {
  struct Case {
    State state;
    float from;
    float afterFiveSeconds;
    float settled;  // after 12.5 s
  };
  for (Case c : {Case{State::ThunderWeather, 1, 0.5f, 0}, Case{State::SunnyWeather, 0, 0.5f, 1},
                 Case{State::OvercastWeather, 1, 0.5f, 0.25f}}) {
    WeatherRig rig;
    rig.Start();
    rig.Hold(c.state);
    rig.scene.renderSettings.lightIntensity = c.from;
    rig.scene.renderSettings.fogColor = {0, 0, 0, 1};
    rig.Frames(80);
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_NEAR(rig.scene.renderSettings.lightIntensity, c.afterFiveSeconds, 1e-4);
    rig.Frames(120);
    // Settled within one frame's step above the target, never below 0.
    EXPECT_GE(rig.scene.renderSettings.lightIntensity, c.settled);
    EXPECT_LE(rig.scene.renderSettings.lightIntensity, c.settled + 0.1f * kFrame + 1e-5f);
  }

  WeatherRig rig;
  rig.Start();
  rig.Hold(State::SunnyWeather);
  rig.scene.renderSettings.fogColor = {0, 0, 0, 1};
  rig.Frames(160);
  const float share = 1 - std::pow(1 - 0.1f * kFrame, 160.0f);  // about 63 % after 10 s
  EXPECT_NEAR(rig.scene.renderSettings.fogColor.r, rig.weather->_sunFog.r * share, 1e-4);
  EXPECT_NEAR(rig.scene.renderSettings.fogColor.b, rig.weather->_sunFog.b * share, 1e-4);
}

TEST(EnvironmentWeatherTest, WithoutEffectsSoundsOrSourceTheCycleStillRuns) {
  Scene scene;
  Node* node = scene.CreateNode("Weather");
  node->SetActive(false);
  auto* weather = node->AddComponent<DynamicWeather>();
  weather->_resetWeatherTimer = 0.5f;
  node->SetActive(true);
  ASSERT_NE(node->GetComponent<AudioSource>(), nullptr);  // the object gets a source of its own
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    scene.Frame(kFrame);
    seen.insert(static_cast<int>(weather->_weatherState));
  }
  EXPECT_GE(seen.size(), 4u);
  EXPECT_FALSE(node->GetComponent<AudioSource>()->IsPlaying());
}

TEST(EnvironmentWeatherTest, AHiddenWeatherObjectResumesWhenShownAgain) {
  WeatherRig rig;
  rig.Start();
  rig.Hold(State::SnowWeather);
  rig.Frames(2);
  rig.node->SetActive(false);
  rig.node->SetActive(true);
  rig.Hold(State::MistWeather);
  rig.Frames(2);
  EXPECT_EQ(rig.Emitting(), 2);
}

}  // namespace
}  // namespace dashra
