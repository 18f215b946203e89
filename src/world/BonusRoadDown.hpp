#pragma once
// A floor tile of the bonus road that dips, recovers and then drops away after the hero touches it.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;

class BonusRoadDown : public ComponentOf<BonusRoadDown> {
 public:
  Node* parentTran = nullptr;    // the object that moves
  Vector2 timeFall{0.1f, 0.5f};  // random delay before the drop, seconds
  float timeDownStart = 0.2f, timeDownEnd = 0.4f, timeDownTrap = 2.0f;       // seconds
  float speedDownStart = 16.0f, speedDownEnd = 8.0f, speedDownTrap = 70.0f;  // units per second
  int percentPlay = 100;
  bool statusRun = false;
  bool startRunStart = false, startRunEnd = false, startRunTrap = false;
  float runStart = 0, runEnd = 0, runTrap = 0;

  // Whether the tile is dropping away (the hero's ground test does not count it as ground).
  bool GetStatusTrap() const { return startRunTrap; }

  void Awake() override;
  // Every showing starts level, still and untouched.
  void OnEnable() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Update() override;

  void RemapReferences(const CloneMap& map) override { parentTran = map.Remap(parentTran); }

 private:
  void StartTrap();
  Vector3 homePosition_;  // parentTran's authored place, restored on each showing
  bool touched_ = false;  // only the first touch of a showing may start the dip
  bool waitingFall_ = false;
};

}  // namespace dashra
