/*
 * Looks a state up by name in list order, giving null when none matches.
 */
#include "platform/engine/AnimatorController.hpp"

namespace dashra {

const AnimatorStateDef* AnimatorController::FindState(const std::string& stateName) const {
  for (auto& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

}  // namespace dashra
