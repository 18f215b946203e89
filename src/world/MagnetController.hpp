#pragma once
// The coin-gathering field of a power-up model carried by the hero.

#include <vector>

#include "platform/engine/Component.hpp"
#include "world/TypeMagnet.hpp"

namespace dashra {

class Node;
class MoveToMagnet;

class MagnetController : public ComponentOf<MagnetController> {
 public:
  float radiusMagnet = 10.0f;  // reach, units
  float speedMove = 0.1f;      // pull speed, units per fixed step
  float radiusEnd = 0.1f;      // arrival distance of a pulled coin
  TypeMagnet typeMagnet = TypeMagnet::magnet;
  float oldTime = -1.0f;  // time of the last search; searches run at most every 0.1 s

  MagnetController() = default;
  // A copy pulls nothing yet.
  MagnetController(const MagnetController& other);

  void FixedUpdate() override;
  // Starts pulling a coin towards a target.
  void SetupCoins(Node* coin, Node* target);
  // The pull of a coin has ended.
  void Forget(MoveToMagnet* pull);
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ReleaseAll();
  std::vector<MoveToMagnet*> pulls_;
};

}  // namespace dashra
