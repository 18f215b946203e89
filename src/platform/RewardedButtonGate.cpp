/*
 * Makes its button not interactable whenever no advert service is set, and never switches it back
 * on by itself.
 */
#include "platform/RewardedButtonGate.hpp"

#include "platform/ADSController.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

void RewardedButtonGate::Awake() {
  if (!button) button = GetNode().GetComponent<Button>();
}

void RewardedButtonGate::Apply() {
  if (button && !ADSController::AdvertsAvailable()) button->interactable = false;
}

}  // namespace dashra
