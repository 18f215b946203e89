#pragma once
// The airborne layer: while the hero flies (trampoline, jetpack, hoverbike) it lays out a line of
// coins high above the track, changing lanes now and then, with power-ups beside it; it also
// keeps the pools of collect effects and reveal sparkles.

#include <memory>
#include <vector>

#include "platform/engine/AudioClip.hpp"

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;
class ParticleSystem;
class TerrainController;

class HighItemsController : public ComponentOf<HighItemsController> {
 public:
  float heighItems = 27.0f;     // height of the line
  float farMaxItems = 50.0f;    // where pickups are put out, ahead of the hero
  Vector2 rangeChange{15, 30};  // bounds of the number of coins between two lane changes
  int percentItems = 5;         // chance (%) of power-ups beside the line
  std::vector<Node*> listCoins;
  std::vector<Node*> listItems;
  std::vector<ParticleSystem*> listParCoins;  // reveal sparkles
  std::vector<Node*> parCoinNodes;     // sparkles named in content; their systems join the list on Awake
  std::vector<Node*> listParEatCoins;  // coin-collected effects
  std::vector<Node*> listParEatItems;  // item-collected effects
  // Sounds of the two effect lists, for effect objects without a sound source of their own.
  std::shared_ptr<const AudioClip> audioEatCoins, audioEatItems;
  bool lockAllItem = true;  // cleared and idle
  int oldIndexCoins = 0;
  int runCoinLane = 0;
  int totalCoinLane = 15;
  int indexLane = 0;  // -1 left, 0 middle, 1 right
  int oldLane = 0;
  float distance = 5.0f;  // spacing of the coins
  // Where the line is parented so that it travels with the track; found in the scene when unset.
  TerrainController* terrainController = nullptr;

  void Awake() override;
  void FixedUpdate() override;
  // Hides every airborne coin and power-up.
  void ResetAllItems();
  void PlayEffectCoin(Node* object);
  void PlayEffectEatCoins(Vector3 position);
  void PlayEffectEatItems(Vector3 position);

  void RemapReferences(const CloneMap& map) override;

 private:
  void PutOut(Node* pickup, float x);
  void DrawLaneLength();
  void PutItemsBeside();
  Node* NewestSegment();
  static void PlayEffect(const std::vector<Node*>& list, Vector3 position, bool typeCoin,
                         const std::shared_ptr<const AudioClip>& fallback);
};

}  // namespace dashra
