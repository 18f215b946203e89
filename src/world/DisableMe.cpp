/*
 * Ties an Animator event to hiding the node: Awake registers one listener, which holds a weak
 * token because it can outlive the component.
 */
#include "world/DisableMe.hpp"

#include "platform/engine/Animator.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

void DisableMe::DisableObjects() {
  GetNode().SetActive(false);
}

void DisableMe::Awake() {
  auto* animator = GetNode().GetComponent<Animator>();
  if (!animator) return;
  std::weak_ptr<char> alive = alive_;
  animator->AddEventListener([this, alive](const std::string& event, const std::string&) {
    if (event == "DisableObjects" && !alive.expired()) DisableObjects();
  });
}

}  // namespace dashra
