/*
 * Builds a small track world for each test and reads back what the track shows. A test first makes
 * templates and hangs barriers or items under them, then calls Scenes, which builds the pool and
 * starts the controller, and only then uses the reading helpers. Modules is shared global state,
 * so it is reset both before and after each test.
 */
#pragma once
// A small world for the tests: a scene with a pool of hand-made segment templates, a track
// controller and a hero stand-in at the origin, with the hub and the random source fresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/CreatePoolTerrains.hpp"
#include "world/ItemInformation.hpp"
#include "world/TerrainController.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

class WorldScene : public testing::Test {
 protected:
  void SetUp() override {
    Modules::ResetToDefaults();
    // Set after the reset, so the reset cannot overwrite it.
    Modules::gameGuide = "NO";
    // The fixed seed makes random draws repeatable from run to run.
    Random::Seed(12345);
    hero = scene.CreateNode("Hero");
    Modules::mainCharacter = hero;
    poolNode = scene.CreateNode("Pool");
    pool = poolNode->AddComponent<CreatePoolTerrains>();
    Modules::poolTerrains = poolNode;
  }
  // Runs before the scene member is destroyed, so the nodes registered in Modules still exist
  // during the reset.
  void TearDown() override { Modules::ResetToDefaults(); }

  // A segment template: code, length, alternatives.
  TerrainInformation* Template(const std::string& code, float length = 10,
                               std::vector<std::string> alternatives = {}, int percentRan = 0) {
    Node* t = scene.CreateTemplateNode(code);
    auto* info = t->AddComponent<TerrainInformation>();
    info->codeTerrain = code;
    info->lengthTerrain = length;
    info->listTerrainRan = std::move(alternatives);
    info->percentRan = percentRan;
    Node* displays = scene.CreateNode("Displays", t);
    info->containDisplays = displays;
    Node* insteads = scene.CreateNode("Insteads", t);
    info->containInsteads = insteads;
    // Must happen before Scenes, because the pool is built there from what has been registered so
    // far.
    pool->listTypeTerrain.push_back(t);
    return info;
  }
  // An obstacle under a template's displays.
  BarrierController* AddBarrier(TerrainInformation* t, float z, float length = 1, float x = 0) {
    Node* n = scene.CreateNode("Barrier", t->containDisplays);
    // The position is relative to the displays node, so z is an offset within the segment, not a
    // place in the world.
    n->localPosition = {x, 0, z};
    auto* b = n->AddComponent<BarrierController>();
    b->lengthBarrier = length;
    return b;
  }
  ItemInformation* AddItem(TerrainInformation* t, float z, TypeItems kind = TypeItems::key) {
    Node* n = scene.CreateNode("Item", t->containDisplays);
    n->localPosition = {0, 0, z};
    auto* i = n->AddComponent<ItemInformation>();
    i->typeItem = kind;
    return i;
  }
  // The scenes' code lists; builds the pool and the controller.
  void Scenes(std::vector<std::vector<std::string>> lists, std::vector<int> normal = {0},
              std::vector<int> bonus = {}) {
    // The position of a list in the argument is its scene index; the default normal = {0}
    // therefore selects the first list.
    for (auto& l : lists) pool->listSceneTerrain.emplace_back(l);
    pool->BuildAll();
    Node* trackNode = scene.CreateNode("Track");
    track = trackNode->AddComponent<TerrainController>();
    track->listIndexScenesNormal = std::move(normal);
    track->listIndexScenesBonus = std::move(bonus);
    // Started by hand once both index lists are filled in, so Start can see them.
    track->Start();
  }
  // Valid only after Scenes; neither index is checked, so both must be in range.
  TerrainInformation* Instance(int sceneIndex, int slot) {
    return pool->listUseTerrain[sceneIndex].listTerrain[slot];
  }
  std::vector<std::string> ShownCodes() const {
    std::vector<std::string> codes;
    for (auto* t : track->listShowTerrain) codes.push_back(t->codeTerrain);
    return codes;
  }
  // Matches by pointer, not by code, so two instances with the same code stay distinct. A shown
  // segment from another scene yields the list's size: 3 for a list of three, whose real slots are
  // 0 to 2.
  std::vector<int> ShownSlots(int sceneIndex) {
    std::vector<int> slots;
    auto& list = pool->listUseTerrain[sceneIndex].listTerrain;
    for (auto* t : track->listShowTerrain)
      slots.push_back(static_cast<int>(std::find(list.begin(), list.end(), t) - list.begin()));
    return slots;
  }

  Scene scene;
  Node* hero = nullptr;
  Node* poolNode = nullptr;
  CreatePoolTerrains* pool = nullptr;
  // Stays null until Scenes creates the controller.
  TerrainController* track = nullptr;
};

}  // namespace dashra
