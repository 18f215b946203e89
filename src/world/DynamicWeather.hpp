#pragma once
// The weather cycle: every `_resetWeatherTimer` seconds a weather is drawn at random; while it
// lasts, its particle effect emits, the sun's intensity and the fog colour move towards its values
// and its looping sound cross-fades in on the node's AudioSource.
//
// The sun is the scene's directional light (renderSettings.lightIntensity); like a light's
// intensity it never goes below 0. Sound volumes stay within 0..1 as a source's volume does.

#include <memory>

#include "core/Modules.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Routine.hpp"

namespace dashra {

class AudioSource;
class Node;
class ParticleSystem;

class DynamicWeather : public ComponentOf<DynamicWeather> {
 public:
  enum class WeatherStates {
    PickWeather = 0,
    SunnyWeather = 1,
    ThunderWeather = 2,
    MistWeather = 3,
    OvercastWeather = 4,
    SnowWeather = 5,
  };

  // The on/off emission control of one effect. On starts an effect that is not emitting; off stops
  // the emission and lets the live particles finish.
  struct EmissionSwitch {
    ParticleSystem* system = nullptr;
    void SetEnabled(bool on) const;
    bool Enabled() const;
  };

  ParticleSystem* _sunCloudsParticleSystem = nullptr;
  ParticleSystem* _thunderStormParticleSystem = nullptr;
  ParticleSystem* _mistParticleSystem = nullptr;
  ParticleSystem* _overcastParticleSystem = nullptr;
  ParticleSystem* _snowParticleSystem = nullptr;
  // Content names nodes, not components: the nodes carrying the five effects. An effect pointer
  // left unset is taken from its node at creation.
  Node* sunCloudsNode = nullptr;
  Node* thunderStormNode = nullptr;
  Node* mistNode = nullptr;
  Node* overcastNode = nullptr;
  Node* snowNode = nullptr;

  EmissionSwitch _sunClouds, _thunder, _mist, _overcast, _snow;  // taken from the effects at creation

  float _switchWeatherTimer = 0;  // seconds until the next pick
  float _resetWeatherTimer = 20;  // seconds between picks
  float _audioFadeTime = 0.25f;   // volume change per second while cross-fading

  ClipRef _sunnyAudio, _thunderStormAudio, _mistAudio, _overcastAudio, _snowAudio;

  float _lightDimTime = 0.1f;  // light intensity change per second
  float _thunderIntensity = 0, _sunnyIntensity = 1, _mistIntensity = 0.5f, _overcastIntensity = 0.25f,
        _snowIntensity = 0.75f;

  Color _sunFog{0.75f, 0.85f, 0.95f, 1};
  Color _thuderFog{0.36f, 0.39f, 0.46f, 1};
  Color _mistFog{0.82f, 0.84f, 0.86f, 1};
  Color _overcastFog{0.6f, 0.63f, 0.68f, 1};
  Color _snowFog{0.88f, 0.91f, 0.96f, 1};
  float _fogChangeSpeed = 0.1f;  // share of the way to the target fog colour per second

  WeatherStates _weatherState = WeatherStates::PickWeather;
  int _switchWeather = 0;  // last random draw, 0..4

  void RemapReferences(const CloneMap& map) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // One step of the current state's handler (the waiting task calls it once per frame).
  void RunWeatherState();

 private:
  struct Weather {
    const EmissionSwitch& emission;
    const ClipRef& audio;
    float intensity;
    Color fog;
  };
  Routine WeatherLoop();
  void PickWeather();
  void RunWeather(const Weather& weather);
  AudioSource* Source();
};

}  // namespace dashra
