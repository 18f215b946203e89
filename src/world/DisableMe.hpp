#pragma once
// Hides its object when told to: DisableObjects, called by the event "DisableObjects" of the
// node's Animator (present when this component awakes) or directly.

#include <memory>

#include "platform/engine/Component.hpp"

namespace dashra {

class DisableMe : public ComponentOf<DisableMe> {
 public:
  DisableMe() = default;
  DisableMe(const DisableMe& other) : ComponentOf<DisableMe>(other) {}  // a copy has its own token

  void DisableObjects();
  void Awake() override;

 private:
  // The animator's listener holds this weakly: once the component is gone the listener does nothing.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace dashra
