// Content names and fields of the environment components. Sounds are named as in content/sounds;
// references to other nodes are paths within the same template ("Effects/Rain").

#include "world/EnvironmentComponentTypes.hpp"

#include <string>
#include <vector>

#include "core/GameLayers.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "world/AutoDisableMe.hpp"
#include "world/ChangeHeightFog.hpp"
#include "world/DestroyParticle.hpp"
#include "world/DisableMe.hpp"
#include "world/DynamicWeather.hpp"
#include "world/FollowHero.hpp"
#include "world/RotateParticleSpeed.hpp"
#include "world/RotateQuads.hpp"
#include "world/RotateSkyBox.hpp"
#include "world/RotateZModels.hpp"
#include "world/RunEffectPanel.hpp"
#include "world/ShadowFixed.hpp"

namespace dashra {

namespace {

// Reports an unknown name against its field and returns null; a reader without assets ends the
// same way, so callers must cope with an empty clip.
ClipRef FindSound(PrefabReader& r, const char* field, const std::string& name) {
  ClipRef clip = r.Assets() ? r.Assets()->Sound(name) : nullptr;
  if (!clip) r.Error(field, "no sound named '" + name + "'");
  return clip;
}

// A sound by name; an empty name means none.
void SoundField(PrefabReader& r, const char* field, ClipRef& out) {
  // An absent field keeps the component's default, unlike an empty name, which clears it.
  if (!r.Has(field)) return;
  std::string name;
  r.Field(field, name);
  out = name.empty() ? nullptr : FindSound(r, field, name);
}

void SoundListField(PrefabReader& r, const char* field, std::vector<ClipRef>& out) {
  if (!r.Has(field)) return;
  std::vector<std::string> names;
  r.Field(field, names);
  // The list replaces the default as a whole. An unknown name is reported and left out, so three
  // names with one unknown give two clips; a repeated name is kept twice.
  out.clear();
  for (const std::string& name : names)
    if (ClipRef clip = FindSound(r, field, name)) out.push_back(clip);
}

// A layer mask as a list of layer names.
void LayerMaskField(PrefabReader& r, const char* field, unsigned& out) {
  if (!r.Has(field)) return;
  std::vector<std::string> names;
  r.Field(field, names);
  unsigned mask = 0;
  for (const std::string& name : names) {
    int layer = GameLayers::NameToLayer(name);
    // Leaves before out is written, so one bad name keeps the whole previous mask rather than a
    // partial one.
    if (layer < 0) return r.Error(field, "unknown layer '" + name + "'");
    // Each layer number is a bit: layers 3 and 5 give 8 | 32 = 40. A repeated name changes
    // nothing, and an empty list gives 0.
    mask |= 1u << layer;
  }
  out = mask;
}

// The strings are the names content uses and are independent of the C++ members, so renaming a
// member must leave them alone.
void RegisterWeather(ComponentRegistry& registry) {
  registry.Register<DynamicWeather>("DynamicWeather", [](DynamicWeather& c, PrefabReader& r) {
    // These carry the names of the effect pointers but fill the node pointers;
    // DynamicWeather::Awake later takes the ParticleSystem from each node.
    r.NodeRef("_sunCloudsParticleSystem", c.sunCloudsNode);
    r.NodeRef("_thunderStormParticleSystem", c.thunderStormNode);
    r.NodeRef("_mistParticleSystem", c.mistNode);
    r.NodeRef("_overcastParticleSystem", c.overcastNode);
    r.NodeRef("_snowParticleSystem", c.snowNode);
    r.Field("_switchWeatherTimer", c._switchWeatherTimer, 0);
    r.Field("_resetWeatherTimer", c._resetWeatherTimer, 0);
    // The lower bound is 0 because RunWeather adds or subtracts this rate by direction; a negative
    // one would move the volume away from its target.
    r.Field("_audioFadeTime", c._audioFadeTime, 0);
    SoundField(r, "_sunnyAudio", c._sunnyAudio);
    SoundField(r, "_thunderStormAudio", c._thunderStormAudio);
    SoundField(r, "_mistAudio", c._mistAudio);
    SoundField(r, "_overcastAudio", c._overcastAudio);
    SoundField(r, "_snowAudio", c._snowAudio);
    r.Field("_lightDimTime", c._lightDimTime, 0);
    r.Field("_thunderIntensity", c._thunderIntensity, 0, 8);
    r.Field("_sunnyIntensity", c._sunnyIntensity, 0, 8);
    r.Field("_mistIntensity", c._mistIntensity, 0, 8);
    r.Field("_overcastIntensity", c._overcastIntensity, 0, 8);
    r.Field("_snowIntensity", c._snowIntensity, 0, 8);
    r.Field("_sunFog", c._sunFog);
    r.Field("_thuderFog", c._thuderFog);
    r.Field("_mistFog", c._mistFog);
    r.Field("_overcastFog", c._overcastFog);
    r.Field("_snowFog", c._snowFog);
    r.Field("_fogChangeSpeed", c._fogChangeSpeed, 0);
    using S = DynamicWeather::WeatherStates;
    // A weather named here lasts while _switchWeatherTimer is above 0: SnowWeather with a timer of
    // 5 snows for about 5 seconds, while with 0 the first Update replaces it by a pick.
    r.EnumField("_weatherState", c._weatherState,
                {{"PickWeather", S::PickWeather},
                 {"SunnyWeather", S::SunnyWeather},
                 {"ThunderWeather", S::ThunderWeather},
                 {"MistWeather", S::MistWeather},
                 {"OvercastWeather", S::OvercastWeather},
                 {"SnowWeather", S::SnowWeather}});
    // Does not choose the weather, since _weatherState does; the next pick overwrites it.
    r.Field("_switchWeather", c._switchWeather, 0, 4);
  });
  registry.Register<ChangeHeightFog>("ChangeHeightFog", [](ChangeHeightFog& c, PrefabReader& r) {
    r.Field("maxHeight", c.maxHeight, 0.01f);
    r.Field("fogOrigin", c.fogOrigin);
    r.Field("fogMinValue", c.fogMinValue);
    r.NodeRef("matBGFakeCity", c.matBGFakeCity);
    r.Field("colorOrigin", c.colorOrigin);
    // Switched on by the hero for a balloon flight; scenes usually start it off.
    bool enabled = true;
    // Read into a local that starts true, so the component stays on unless content says otherwise.
    r.Field("enabled", enabled);
    c.SetEnabled(enabled);
  });
  registry.Register<RotateSkyBox>("RotateSkyBox",
                                  [](RotateSkyBox& c, PrefabReader& r) { r.Field("speed", c.speed); });
}

void RegisterMotion(ComponentRegistry& registry) {
  registry.Register<RotateQuads>(
      "RotateQuads", [](RotateQuads& c, PrefabReader& r) { r.Field("speedRotate", c.speedRotate); });
  registry.Register<RotateZModels>("RotateZModels", [](RotateZModels& c, PrefabReader& r) {
    r.Field("speedRotate", c.speedRotate);
    r.Field("startStatus", c.startStatus);
    r.Field("originAngle", c.originAngle);
  });
  registry.Register<RotateParticleSpeed>("RotateParticleSpeed", [](RotateParticleSpeed& c, PrefabReader& r) {
    r.Field("numChange", c.numChange);
  });
  registry.Register<FollowHero>("FollowHero", [](FollowHero& c, PrefabReader& r) { r.Field("offset", c.offset); });
  registry.Register<ShadowFixed>("ShadowFixed", [](ShadowFixed& c, PrefabReader& r) {
    r.NodeRef("fakeShadow", c.fakeShadow);
    r.NodeRef("pointRaycast", c.pointRaycast);
    // Goes through the mask helper because content lists layer names while the component holds
    // bits.
    LayerMaskField(r, "colliderAllow", c.colliderAllow);
  });
}

void RegisterSelfRemoving(ComponentRegistry& registry) {
  registry.Register<DestroyParticle>("DestroyParticle", [](DestroyParticle& c, PrefabReader& r) {
    SoundField(r, "sound", c.sound);
    SoundListField(r, "listSound", c.listSound);
    // Has no lower bound, since a negative value is meaningful: it keeps the object.
    r.Field("timeMore", c.timeMore);
  });
  registry.Register<RunEffectPanel>("RunEffectPanel", [](RunEffectPanel& c, PrefabReader& r) {
    r.Field("startOpen", c.startOpen);
    r.Field("timeRun", c.timeRun, 0);
  });
  // The content name imageCheck fills imageCheckNode, a node and not a component.
  registry.Register<AutoDisableMe>(
      "AutoDisableMe", [](AutoDisableMe& c, PrefabReader& r) { r.NodeRef("imageCheck", c.imageCheckNode); });
  // Passes no reader function, as this component has no fields to set from content.
  registry.Register<DisableMe>("DisableMe", nullptr);
}

}  // namespace

// The one function here that other sources can call; the helpers register different names, so
// their order does not matter.
void RegisterEnvironmentComponents(ComponentRegistry& registry) {
  RegisterWeather(registry);
  RegisterMotion(registry);
  RegisterSelfRemoving(registry);
}

}  // namespace dashra
