/*
 * Loads the shipped weather and shadow prefabs, a hand-written rig and a set of broken entries
 * through the real prefab loader, and checks what comes out. The fixture registers the component
 * types and layer names first, since the loader looks up both by name, and all tests share one
 * sound library. Good content is followed from JSON to a loaded template and, for the weather and
 * the rig, on to an instantiated copy whose references must point inside that copy. Bad content
 * must fail with a message that names the file, the node and the field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/ShadowBlob.hpp"
#include "platform/engine/SoundLibrary.hpp"
#include "world/AutoDisableMe.hpp"
#include "world/ChangeHeightFog.hpp"
#include "world/DestroyParticle.hpp"
#include "world/DisableMe.hpp"
#include "world/DynamicWeather.hpp"
#include "world/EnvironmentComponentTypes.hpp"
#include "world/RotateParticleSpeed.hpp"
#include "world/RotateQuads.hpp"
#include "world/RotateSkyBox.hpp"
#include "world/RotateZModels.hpp"
#include "world/RunEffectPanel.hpp"
#include "world/ShadowFixed.hpp"

namespace dashra {
namespace {

using Json = nlohmann::json;
const std::string kContent = std::string(DASHRA_SOURCE_DIR) + "/content";

// The game's sounds, synthesised once for all tests here.
const AssetLibrary& GameSounds() {
  // A function-local static runs the lambda on the first call only and lives until the program
  // ends, so the pointer each fixture passes to its loader stays valid.
  static const AssetLibrary assets = [] {
    AssetLibrary a;
    std::vector<std::string> errors;
    SoundLibrary::LoadDirectory(kContent + "/sounds", a, errors);
    // Loading goes on after a bad sound. As the lambda runs once, the failure is reported in
    // whichever test asks for the library first.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return a;
  }();
  return assets;
}

class EnvironmentContentTest : public testing::Test {
 protected:
  void SetUp() override {
    // Modules keeps its state in statics, so it is reset before and after each test to keep one
    // test's settings out of the next.
    Modules::ResetToDefaults();
    RegisterEngineComponents(registry);
    RegisterEnvironmentComponents(registry);
    // Needed for fields such as colliderAllow, where the loader turns layer names like MCG-Terrain
    // into bits.
    GameLayers::Register(registry);
  }
  void TearDown() override { Modules::ResetToDefaults(); }

  Scene scene;
  ComponentRegistry registry;
  // Must stay below scene and registry: members are initialised in the order they are declared,
  // and the loader takes both. It is built while the registry is still empty, and SetUp fills the
  // registry before a test loads anything.
  PrefabLoader loader{scene, registry, &GameSounds()};
};

TEST_F(EnvironmentContentTest, WeatherPrefabWiresFiveLoopingEffectsAndTheFiveLoopSounds) {
  PrefabLoadResult result = loader.LoadFile(kContent + "/prefabs/Weather.json");
  // The streamed part is evaluated only when the assertion fails, so at(0) is not reached on an
  // empty error list after a good load.
  ASSERT_TRUE(result.Ok()) << result.errors.at(0);
  // The checks below run on a copy, because a copy whose fields still pointed at the template's
  // effects would switch the wrong particles on.
  Node* weatherObject = scene.Instantiate(*result.roots.at(0), nullptr);
  auto* weather = weatherObject->GetComponent<DynamicWeather>();
  ASSERT_NE(weather, nullptr);

  struct Expect {
    ParticleSystem* effect;
    const char* node;
    // A reference to the component's own field, valid here because the weather object outlives the
    // loop.
    const ClipRef& clip;
    const char* sound;
  };
  for (const Expect& e :
       {Expect{weather->_sunCloudsParticleSystem, "SunClouds", weather->_sunnyAudio, "Sunny"},
        Expect{weather->_thunderStormParticleSystem, "ThunderStorm", weather->_thunderStormAudio,
               "ThunderStorm"},
        Expect{weather->_mistParticleSystem, "Mist", weather->_mistAudio, "Mist"},
        Expect{weather->_overcastParticleSystem, "Overcast", weather->_overcastAudio, "Overcast"},
        Expect{weather->_snowParticleSystem, "Snow", weather->_snowAudio, "Snow"}}) {
    ASSERT_NE(e.effect, nullptr) << e.node;
    EXPECT_EQ(&e.effect->GetNode(), weatherObject->FindChild(e.node)) << "the copy's own effect";
    EXPECT_TRUE(e.effect->loop) << e.node;
    EXPECT_FALSE(e.effect->IsEmitting()) << "the weather switches it on, " << e.node;
    ASSERT_NE(e.clip, nullptr) << e.sound;
    EXPECT_EQ(e.clip->name, e.sound);
    EXPECT_GT(e.clip->Length(), 1) << e.sound;
  }
  const ParticleSystem* rain = weather->_thunderStormParticleSystem;
  EXPECT_LT(rain->direction.y, 0);
  EXPECT_GT(std::abs(rain->direction.x), 0.1f) << "rain falls with a lean";
  EXPECT_LT(weather->_snowParticleSystem->startSpeed, rain->startSpeed / 4) << "snow drifts down";

  auto* source = weatherObject->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  // Sixty frames of 1/60 s make one second: time for a weather to be picked, for its particles to
  // appear and for the volume to climb to about 0.25.
  for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60);
  const std::vector<ParticleSystem*> effects{
      weather->_sunCloudsParticleSystem, weather->_thunderStormParticleSystem, weather->_mistParticleSystem,
      weather->_overcastParticleSystem, weather->_snowParticleSystem};
  int emitting = 0;
  // Each bool adds 0 or 1, so the sum is the number of active effects, and a total of 1 rules out
  // two weathers at once.
  for (ParticleSystem* e : effects) emitting += e->IsEmitting();
  EXPECT_EQ(emitting, 1);
  // _switchWeather is used as an index, so the order of the list above has to match the
  // controller's numbering. A wrong order would test an effect that was not picked, and at()
  // throws if the index is outside 0 to 4.
  ParticleSystem* picked = effects.at(weather->_switchWeather);
  EXPECT_TRUE(picked->IsEmitting());
  EXPECT_FALSE(picked->Particles().empty()) << "a second of weather shows particles";
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_GT(source->volume, 0.2f);  // a quarter per second, from silence
}

TEST_F(EnvironmentContentTest, ShadowBlobPrefabIsASoftDisc) {
  PrefabLoadResult result = loader.LoadFile(kContent + "/prefabs/ShadowBlob.json");
  ASSERT_TRUE(result.Ok()) << result.errors.at(0);
  // Only stored values are checked here, so the template is read directly and no copy is made.
  const auto* blob = result.roots.at(0)->GetComponent<ShadowBlob>();
  ASSERT_NE(blob, nullptr);
  EXPECT_GT(blob->size.x, 0.8f);
  EXPECT_GT(blob->opacity, 0.2f);
}

TEST_F(EnvironmentContentTest, EveryEnvironmentComponentReadsItsFields) {
  // Camera names City, which comes later in the same JSON, so node paths can be resolved only once
  // the whole tree exists. Hero likewise points at its own children, one of them inactive.
  Json json = Json::parse(R"({
    "name": "Rig", "children": [
      { "name": "Camera", "components": [
        { "type": "ChangeHeightFog", "maxHeight": 40, "fogOrigin": [60, 120], "fogMinValue": [5, 25],
          "matBGFakeCity": "City", "colorOrigin": "#ff8000", "enabled": false },
        { "type": "RotateSkyBox", "speed": 2.5 } ] },
      { "name": "City", "components": [ { "type": "Image" } ] },
      { "name": "Quad", "components": [ { "type": "RotateQuads", "speedRotate": -30 } ] },
      { "name": "Board", "components": [
        { "type": "RotateZModels", "speedRotate": 45, "startStatus": true, "originAngle": [50, -215, -10] } ] },
      { "name": "Lines", "components": [ { "type": "RotateParticleSpeed", "numChange": 10 } ] },
      { "name": "Hero", "children": [ { "name": "Probe" }, { "name": "Blob", "active": false,
          "components": [ { "type": "ShadowBlob" } ] } ],
        "components": [ { "type": "ShadowFixed", "fakeShadow": "Hero/Blob", "pointRaycast": "Hero/Probe",
                          "colliderAllow": ["MCG-Terrain", "MCG-Night"] } ] },
      { "name": "Burst", "components": [
        { "type": "DestroyParticle", "sound": "EatCoin", "listSound": ["EatKey", "EatItem"], "timeMore": -1 } ] },
      { "name": "Panel", "components": [ { "type": "RunEffectPanel", "startOpen": false, "timeRun": 2 } ] },
      { "name": "Spinner", "components": [ { "type": "AutoDisableMe", "imageCheck": "City" }, { "type": "DisableMe" } ] }
    ] })");
  PrefabLoadResult result = loader.LoadJson(json, "prefabs/rig.json");
  ASSERT_TRUE(result.Ok()) << result.errors.at(0);
  Node* rig = result.roots.at(0);

  auto* fog = rig->Find("Camera")->GetComponent<ChangeHeightFog>();
  EXPECT_FLOAT_EQ(fog->maxHeight, 40);
  EXPECT_EQ(fog->fogOrigin, (Vector2{60, 120}));
  EXPECT_EQ(fog->fogMinValue, (Vector2{5, 25}));
  EXPECT_EQ(fog->matBGFakeCity, rig->Find("City"));
  // The green part of #ff8000 is hex 80, which is 128, so the stored channel is 128 / 255, about
  // 0.502.
  EXPECT_FLOAT_EQ(fog->colorOrigin.g, 128 / 255.0f);
  EXPECT_FALSE(fog->Enabled());
  EXPECT_FLOAT_EQ(rig->Find("Camera")->GetComponent<RotateSkyBox>()->speed, 2.5f);
  EXPECT_FLOAT_EQ(rig->Find("Quad")->GetComponent<RotateQuads>()->speedRotate, -30);
  auto* table = rig->Find("Board")->GetComponent<RotateZModels>();
  EXPECT_FLOAT_EQ(table->speedRotate, 45);
  EXPECT_TRUE(table->startStatus);
  EXPECT_EQ(table->originAngle, (Vector3{50, -215, -10}));
  EXPECT_FLOAT_EQ(rig->Find("Lines")->GetComponent<RotateParticleSpeed>()->numChange, 10);
  auto* shadow = rig->Find("Hero")->GetComponent<ShadowFixed>();
  EXPECT_EQ(shadow->fakeShadow, rig->Find("Blob"));
  EXPECT_EQ(shadow->pointRaycast, rig->Find("Probe"));
  // The two layer names become one mask with a bit set for each layer, not a list of layer
  // numbers.
  EXPECT_EQ(shadow->colliderAllow, (1u << kLayerTerrain) | (1u << kLayerNight));
  auto* burst = rig->Find("Burst")->GetComponent<DestroyParticle>();
  ASSERT_NE(burst->sound, nullptr);
  EXPECT_EQ(burst->sound->name, "EatCoin");
  ASSERT_EQ(burst->listSound.size(), 2u);
  // The second entry is checked to show that the list keeps its order from the JSON.
  EXPECT_EQ(burst->listSound[1]->name, "EatItem");
  EXPECT_FLOAT_EQ(burst->timeMore, -1);
  auto* panel = rig->Find("Panel")->GetComponent<RunEffectPanel>();
  EXPECT_FALSE(panel->startOpen);
  EXPECT_FLOAT_EQ(panel->timeRun, 2);
  // On the template the path gives only the node. The Image on that node is checked further down,
  // on the copy.
  EXPECT_EQ(rig->Find("Spinner")->GetComponent<AutoDisableMe>()->imageCheckNode, rig->Find("City"));
  EXPECT_NE(rig->Find("Spinner")->GetComponent<DisableMe>(), nullptr);

  // A copy of the rig points at its own nodes; its shadow comes from its own hidden blob.
  Node* copy = scene.Instantiate(*rig, nullptr);
  EXPECT_EQ(copy->Find("Spinner")->GetComponent<AutoDisableMe>()->imageCheck,
            copy->Find("City")->GetComponent<Image>());
  EXPECT_EQ(copy->Find("Hero")->GetComponent<ShadowFixed>()->fakeShadow, copy->Find("Blob"));
}

TEST_F(EnvironmentContentTest, MistakesAreReportedWithFileEntryAndField) {
  struct Case {
    const char* component;
    const char* message;
  };
  // Each entry holds one mistake, so its message is the first error. A bad node path is reported
  // against the node alone, without the component in brackets, unlike the other mistakes.
  for (Case c :
       {Case{R"({ "type": "DynamicWeather", "_sunnyAudio": "Birdsong" })",
             "prefabs/bad.json: Bad [DynamicWeather]: field '_sunnyAudio': no sound named 'Birdsong'"},
        Case{R"({ "type": "DynamicWeather", "_weatherState": "Hail" })",
             "prefabs/bad.json: Bad [DynamicWeather]: field '_weatherState': expected one of: PickWeather"},
        Case{R"({ "type": "DynamicWeather", "_snowParticleSystem": "Nowhere" })",
             "prefabs/bad.json: Bad: field '_snowParticleSystem': no node at path 'Nowhere'"},
        Case{R"({ "type": "RotateQuads", "speed": 3 })",
             "prefabs/bad.json: Bad [RotateQuads]: field 'speed': unknown field"},
        Case{R"({ "type": "ShadowFixed", "colliderAllow": ["MCG-Terrain", "Water"] })",
             "prefabs/bad.json: Bad [ShadowFixed]: field 'colliderAllow': unknown layer 'Water'"},
        Case{R"({ "type": "ChangeHeightFog", "maxHeight": 0 })",
             "prefabs/bad.json: Bad [ChangeHeightFog]: field 'maxHeight'"},
        Case{R"({ "type": "DestroyParticle", "listSound": ["EatCoin", "Splash"] })",
             "prefabs/bad.json: Bad [DestroyParticle]: field 'listSound': no sound named 'Splash'"},
        Case{R"({ "type": "DisableMe", "now": true })",
             "prefabs/bad.json: Bad [DisableMe]: field 'now': unknown field"}}) {
    Json json = {{"name", "Bad"}, {"components", Json::array({Json::parse(c.component)})}};
    PrefabLoadResult result = loader.LoadJson(json, "prefabs/bad.json");
    // Stops the whole test, not just this case, because errors.at(0) below would throw on an empty
    // list.
    ASSERT_FALSE(result.Ok()) << c.component;
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. The
    // maxHeight case relies on it: its message ends at the field name and leaves the reason open.
    EXPECT_EQ(result.errors.at(0).rfind(c.message, 0), 0u) << result.errors.at(0);
  }
}

}  // namespace
}  // namespace dashra
