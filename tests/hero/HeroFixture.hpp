#pragma once
// A flat test track for the hero: a long floor at height 0 on the terrain layer, the track's side
// walls (inner faces at x = -9 and 9), and the hero built in code with the default tuning, or
// loaded with the game's own prefab and clips. Frames are 1/60 s, as the game runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "hero/HeroComponentTypes.hpp"
#include "hero/HeroController.hpp"
#include "hero/SwipeInput.hpp"
#include "platform/engine/AnimationClipLoader.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/PointerArea.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/EnvironmentComponentTypes.hpp"
#include "world/FollowComponentTypes.hpp"

namespace dashra::test {

constexpr float kFrame = 1.0f / 60.0f;

// A box part: node at the box's centre, scale = size (so the box matches its node).
inline Node* AddBox(Scene& scene, const std::string& name, Vector3 center, Vector3 size, int layer,
                    Node* parent = nullptr) {
  Node* n = scene.CreateNode(name, parent);
  n->layer = layer;
  n->localPosition = center;
  n->localScale = size;
  n->AddComponent<BoxCollider>();
  return n;
}

// An obstacle part with its description; the part is its own whole obstacle.
inline BarrierInformation* AddBarrier(Scene& scene, const std::string& name, Vector3 center, Vector3 size,
                                      TypeBarrier type = TypeBarrier::normal,
                                      TypeFalling falling = TypeFalling::back) {
  Node* n = AddBox(scene, name, center, size, kLayerBarrier);
  n->AddComponent<BarrierController>();
  auto* info = n->AddComponent<BarrierInformation>();
  info->typeBarrier = type;
  info->typeFalling = falling;
  return info;
}

class HeroWorld : public testing::Test {
 protected:
  void SetUp() override {
    Modules::ResetToDefaults();
    HeroController::ResetHooks();
    Input::Reset();
    Random::Seed(7);
    Screen::width = 480;
    Screen::height = 800;
    Modules::gameGuide = "NO";
    scene.Physics().gravity = {0, -9.81f, 0};
    floor = AddBox(scene, "Floor", {0, -0.5f, 100}, {30, 1, 400}, kLayerTerrain);
    wallLeft = AddBarrier(scene, "WallLeft", {-9.5f, 2, 100}, {1, 4, 400});
    wallLeft->isWallLeft = true;
    wallRight = AddBarrier(scene, "WallRight", {9.5f, 2, 100}, {1, 4, 400});
    wallRight->isWallRight = true;
  }
  void TearDown() override {
    HeroController::ResetHooks();
    Modules::ResetToDefaults();
    Input::Reset();
  }

  // The hero with the default tuning: a 1.6 x 3 x 1.2 shape standing on its node's origin.
  void BuildHero() {
    heroNode = scene.CreateNode("Hero");
    heroNode->layer = kLayerHero;
    body = heroNode->AddComponent<Rigidbody>();
    body->constraints = freezePositionZ;
    hero = heroNode->AddComponent<HeroController>();
    shape = AddBox(scene, "ColliderHero", {0, 1.5f, 0}, {1.6f, 3, 1.2f}, kLayerHero, heroNode);
    Node* probe = scene.CreateNode("PointCheckRay", heroNode);
    probe->localPosition = {0, 1.2f, 0};
    hero->myCollider = shape;
    hero->pointCheckRay = probe;
    Modules::mainCharacter = heroNode;
  }

  // The game's own hero: content/prefabs/Hero.json with the clips of content/models/hero001.json
  // and the poses of its display models (content/models/cast.json).
  void LoadHero() {
    LoadClips("hero001.json");
    LoadClips("cast.json");
    Node* heroTemplate = LoadPrefab("Hero.json");
    ASSERT_NE(heroTemplate, nullptr);
    heroNode = scene.Instantiate(*heroTemplate, nullptr);
    hero = heroNode->GetComponent<HeroController>();
    body = heroNode->GetComponent<Rigidbody>();
    shape = hero->myCollider;
    Modules::mainCharacter = heroNode;
  }
  void LoadClips(const std::string& modelFile) {
    ClipLoadResult clips = AnimationClipLoader::LoadFile(
        std::string(DASHRA_SOURCE_DIR) + "/content/models/" + modelFile, assets);
    ASSERT_TRUE(clips.Ok()) << clips.errors.front();
  }
  // A template of content/prefabs (detached: nothing of it runs).
  Node* LoadPrefab(const std::string& file) {
    static ComponentRegistry registry = [] {
      ComponentRegistry r;
      RegisterEngineComponents(r);
      RegisterHeroComponents(r);
      RegisterFollowComponents(r);
      RegisterEnvironmentComponents(r);  // the hero carries its ground shadow
      GameLayers::Register(r);
      return r;
    }();
    PrefabLoader loader(scene, registry, &assets);
    PrefabLoadResult result = loader.LoadFile(std::string(DASHRA_SOURCE_DIR) + "/content/prefabs/" + file);
    EXPECT_TRUE(result.Ok()) << (result.errors.empty() ? "" : result.errors.front());
    return result.roots.empty() ? nullptr : result.roots.front();
  }

  // The game's hero with the default tuning (what an empty scene gives), keeping its clips.
  void LoadHeroWithDefaultTuning() {
    LoadHero();
    HeroController defaults;
    HeroController& h = *hero;
    h.moveLeftRight = defaults.moveLeftRight;
    h.numSpeedAct = defaults.numSpeedAct;
    h.numSpeedAni = defaults.numSpeedAni;
    h.speedMoveLeftRight = defaults.speedMoveLeftRight;
    h.speedMoveBack = defaults.speedMoveBack;
    h.jumpNormalHeight = defaults.jumpNormalHeight;
    h.speedJumpNormal = defaults.speedJumpNormal;
    h.jumpPowerHeight = defaults.jumpPowerHeight;
    h.speedJumpPower = defaults.speedJumpPower;
    h.timeFallNormal = defaults.timeFallNormal;
    h.timeFallPower = defaults.timeFallPower;
  }

  // The main screen's full-screen touch area wired to a recognizer, as the main screen does it.
  void BuildTouchArea(int width = 480, int height = 800) {
    Screen::width = width;
    Screen::height = height;
    Node* canvas = scene.CreateNode("Canvas");
    canvas->layer = kLayerUi;
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->SetStretch();
    Node* area = scene.CreateNode("TouchArea", canvas);
    area->layer = kLayerUi;
    area->AddComponent<RectTransform>()->SetStretch();
    area->AddComponent<Image>()->color = Color::Clear();
    auto* pointer = area->AddComponent<PointerArea>();
    swipe = area->AddComponent<SwipeInput>();
    pointer->onDown = [this] { swipe->InputButtonDown(); };
    pointer->onHeld = [this] { swipe->InputButtonStay(); };
    pointer->onUp = [this] { swipe->InputButtonUp(); };
  }
  // A finger that goes down, moves in steps to `to` (one frame per step) and is lifted.
  void Swipe(Vector2 from, Vector2 to, int steps = 4) {
    Input::Queue(InputEvent::PointerDown(from));
    scene.Frame(kFrame);
    for (int i = 1; i <= steps; ++i) {
      Input::Queue(InputEvent::PointerMove(from + (to - from) * (static_cast<float>(i) / steps)));
      scene.Frame(kFrame);
    }
    Input::Queue(InputEvent::PointerUp(to));
    scene.Frame(kFrame);
  }
  void SwipeLeft() { Swipe({300, 400}, {150, 400}); }
  void SwipeRight() { Swipe({150, 400}, {300, 400}); }
  void SwipeUp() { Swipe({240, 300}, {240, 500}); }
  void SwipeDown() { Swipe({240, 500}, {240, 300}); }
  void Tap(Vector2 at) {
    Input::Queue(InputEvent::PointerDown(at));
    scene.Frame(kFrame);
    Input::Queue(InputEvent::PointerUp(at));
    scene.Frame(kFrame);
  }
  void Key(KeyCode key) {
    Input::Queue(InputEvent::KeyDown(key));
    scene.Frame(kFrame);
    Input::Queue(InputEvent::KeyUp(key));
    scene.Frame(kFrame);
  }

  // Into play as the run flow does it, then a few frames to settle on the floor.
  void StartPlay() {
    Modules::statusGame = StatusGame::play;
    hero->ReStart();
    Frames(10);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Frame(kFrame);
  }
  // Runs frames until the predicate holds (at most maxFrames); the number of frames it took.
  template <class Pred>
  int FramesUntil(Pred pred, int maxFrames = 600) {
    for (int i = 1; i <= maxFrames; ++i) {
      scene.Frame(kFrame);
      if (pred()) return i;
    }
    return -1;
  }
  float X() const { return heroNode->Position().x; }
  float Y() const { return heroNode->Position().y; }

  Scene scene;
  AssetLibrary assets;
  Node* floor = nullptr;
  BarrierInformation* wallLeft = nullptr;
  BarrierInformation* wallRight = nullptr;
  Node* heroNode = nullptr;
  Rigidbody* body = nullptr;
  HeroController* hero = nullptr;
  Node* shape = nullptr;
  SwipeInput* swipe = nullptr;
};

}  // namespace dashra::test
