#pragma once
// A flat test track for the hero: a long floor at height 0 on the terrain layer, the track's side
// walls (inner faces at x = -9 and 9), and the hero built in code with the default tuning, or
// loaded with the game's own prefab and clips. Frames are 1/60 s, as the game runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"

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
  Node* floor = nullptr;
  BarrierInformation* wallLeft = nullptr;
  BarrierInformation* wallRight = nullptr;
  Node* heroNode = nullptr;
  Rigidbody* body = nullptr;
  HeroController* hero = nullptr;
  Node* shape = nullptr;
};

}  // namespace dashra::test
