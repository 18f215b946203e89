#pragma once
// Idle flourishes of menu props: fires an animator trigger at random intervals while the prop and
// the main screen are shown.

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Animator;
class Node;

class CallAniRandom : public ComponentOf<CallAniRandom> {
 public:
  Animator* myAnimator = nullptr;  // the Animator on the node when not set
  std::string nameTrigger = "TriPlay";
  Vector2 timeRandom{1, 5};  // seconds, drawn uniformly for each wait

  void Awake() override;
  void RemapReferences(const CloneMap& map) override { myAnimator = map.Remap(myAnimator); }

 private:
  void Schedule();
  void Fire();
};

}  // namespace dashra
