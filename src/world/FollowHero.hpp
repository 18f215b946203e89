#pragma once
// Keeps its node at the hero (plus an offset) after everything has moved, so effects played from
// it (the revive and board-crash bursts) burst where the hero is.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class FollowHero : public ComponentOf<FollowHero> {
 public:
  Vector3 offset{0, 1, 0};
  void LateUpdate() override;
};

}  // namespace dashra
