/*
 * Holds the shared tests for whether a reused object may appear, and starts its substitute. A
 * substitute pickup goes through its own CallStart, which can start a further substitute, so such
 * chains must not lead back to themselves.
 */
#include "world/RestartRules.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "world/BarrierController.hpp"
#include "world/ItemInformation.hpp"

namespace dashra::RestartRules {

bool MayShow(float testedZ) {
  if (Modules::gameGuide == "YES") return false;
  switch (Modules::statusGame) {
    case StatusGame::play:
      return true;
    // Without useBonus this state falls through to the distance test; with it the start zone is
    // not kept clear.
    case StatusGame::bonusEffect:
      if (Modules::useBonus) return true;
      [[fallthrough]];
    case StatusGame::menu:
    case StatusGame::start:
    case StatusGame::flyScene:
      return testedZ > Modules::rangeTakeOff;
    default:
      return false;
  }
}

bool Flying() {
  return Modules::useRocket || Modules::useCable;
}

void StartSubstitute(Node* substitute) {
  if (!substitute) return;
  // Activated before CallStart, which may decide to hide it again.
  substitute->SetActive(true);
  if (auto* barrier = substitute->GetComponent<BarrierController>()) {
    barrier->CallStart();
  } else if (auto* item = substitute->GetComponent<ItemInformation>()) {
    item->CallStart();
  } else {
    for (auto& child : substitute->Children()) {
      child->SetActive(true);
      if (auto* childItem = child->GetComponent<ItemInformation>()) childItem->CallStart();
    }
  }
}

}  // namespace dashra::RestartRules
