/*
 * Runs the weather as a small state machine with two per-frame drivers. Update counts down the
 * timer and, at zero, asks for a new pick; WeatherLoop runs one state step per frame. A pick stops
 * all the effects and chooses the next state, whose own step starts a frame later. Each such step
 * then pushes light, sound and fog a little further, through the scene's shared render settings
 * and the node's AudioSource. Awake has to fill the emission switches first, since without an
 * effect they do nothing.
 */
#include "world/DynamicWeather.hpp"

#include <algorithm>

#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

void DynamicWeather::EmissionSwitch::SetEnabled(bool on) const {
  if (!system) return;
  if (on && !system->IsEmitting()) system->Play();
  if (!on && system->IsEmitting()) system->Stop();
}

bool DynamicWeather::EmissionSwitch::Enabled() const {
  return system && system->IsEmitting();
}

void DynamicWeather::RemapReferences(const CloneMap& map) {
  // A clone must drive its own effects, so the effect pointers and the nodes they may later be
  // taken from are both mapped.
  for (ParticleSystem** effect : {&_sunCloudsParticleSystem, &_thunderStormParticleSystem,
                                  &_mistParticleSystem, &_overcastParticleSystem, &_snowParticleSystem})
    *effect = map.Remap(*effect);
  for (Node** node : {&sunCloudsNode, &thunderStormNode, &mistNode, &overcastNode, &snowNode})
    *node = map.Remap(*node);
}

void DynamicWeather::Awake() {
  RenderSettings& settings = GetScene().renderSettings;
  settings.fog = true;
  settings.fogMode = FogMode::exponentialSquared;
  settings.fogDensity = 0.005f;

  auto take = [](ParticleSystem*& effect, Node* node) {
    if (!effect && node) effect = node->GetComponent<ParticleSystem>();
  };
  take(_sunCloudsParticleSystem, sunCloudsNode);
  take(_thunderStormParticleSystem, thunderStormNode);
  take(_mistParticleSystem, mistNode);
  take(_overcastParticleSystem, overcastNode);
  take(_snowParticleSystem, snowNode);
  _sunClouds.system = _sunCloudsParticleSystem;
  _thunder.system = _thunderStormParticleSystem;
  _mist.system = _mistParticleSystem;
  _overcast.system = _overcastParticleSystem;
  _snow.system = _snowParticleSystem;

  // Volume 0 lets the first weather put in its clip at once, with nothing to fade out.
  if (!GetNode().GetComponent<AudioSource>()) GetNode().AddComponent<AudioSource>()->volume = 0;
}

void DynamicWeather::OnEnable() {
  // A component that was only switched off keeps its task; never run two.
  StopAllRoutines();
  StartRoutine(WeatherLoop());
}

Routine DynamicWeather::WeatherLoop() {
  for (;;) {
    // The timer in Update runs first in a frame, so a pick it asks for happens in the same frame.
    co_await NextFrame();
    RunWeatherState();
  }
}

void DynamicWeather::Update() {
  _switchWeatherTimer -= Time::deltaTime;
  if (_switchWeatherTimer < 0) _switchWeatherTimer = 0;
  if (_switchWeatherTimer > 0) return;
  _weatherState = WeatherStates::PickWeather;
  _switchWeatherTimer = _resetWeatherTimer;
}

void DynamicWeather::RunWeatherState() {
  switch (_weatherState) {
    case WeatherStates::PickWeather:
      PickWeather();
      break;
    case WeatherStates::SunnyWeather:
      RunWeather({_sunClouds, _sunnyAudio, _sunnyIntensity, _sunFog});
      break;
    case WeatherStates::ThunderWeather:
      RunWeather({_thunder, _thunderStormAudio, _thunderIntensity, _thuderFog});
      break;
    case WeatherStates::MistWeather:
      RunWeather({_mist, _mistAudio, _mistIntensity, _mistFog});
      break;
    case WeatherStates::OvercastWeather:
      RunWeather({_overcast, _overcastAudio, _overcastIntensity, _overcastFog});
      break;
    case WeatherStates::SnowWeather:
      RunWeather({_snow, _snowAudio, _snowIntensity, _snowFog});
      break;
  }
}

void DynamicWeather::PickWeather() {
  _switchWeather = Random::Range(0, 5);
  // The same weather may be drawn twice running; its effect then stops here and starts again on
  // the next step.
  for (const EmissionSwitch* emission : {&_sunClouds, &_thunder, &_mist, &_overcast, &_snow})
    emission->SetEnabled(false);
  // Skips PickWeather, which is 0: a draw of 2 gives state 3, MistWeather.
  _weatherState = static_cast<WeatherStates>(_switchWeather + 1);
}

void DynamicWeather::RunWeather(const Weather& weather) {
  const float dt = Time::deltaTime;
  weather.emission.SetEnabled(true);

  // Lowered first, then raised: a light near its target settles within one step above it.
  float& intensity = GetScene().renderSettings.lightIntensity;
  // With the defaults, going from sun to mist takes the light from 1 to 0.5 in about 5 seconds.
  const float step = dt * _lightDimTime;
  if (intensity > weather.intensity) intensity = std::max(intensity - step, 0.0f);
  if (intensity < weather.intensity) intensity += step;

  if (AudioSource* source = Source()) {
    const float fade = dt * _audioFadeTime;
    // One source carries both sounds in turn: the old clip fades to 0, is swapped there, and the
    // new one rises. At 0.25 per second that is about 4 seconds each way. The clamp matters
    // because the swap tests for exactly 0.
    if (source->volume > 0 && source->clip != weather.audio)
      source->volume = std::max(source->volume - fade, 0.0f);
    if (source->volume == 0) {
      source->Stop();
      source->clip = weather.audio;
      source->loop = true;
      source->Play();
    }
    if (source->volume < 1 && source->clip == weather.audio)
      source->volume = std::min(source->volume + fade, 1.0f);
  }

  Color& fog = GetScene().renderSettings.fogColor;
  // Moves by a share of the remaining gap, so the change slows near the target: a 0.02 second
  // frame closes 0.2% of it.
  fog = Color::Lerp(fog, weather.fog, _fogChangeSpeed * dt);
}

AudioSource* DynamicWeather::Source() {
  return GetNode().GetComponent<AudioSource>();
}

}  // namespace dashra
