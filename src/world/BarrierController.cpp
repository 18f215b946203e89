#include "world/BarrierController.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "world/ItemInformation.hpp"
#include "world/RestartRules.hpp"

namespace dashra {

namespace {

// Warning reach around the hero: the horn only sounds for the lane the hero is in or beside.
constexpr float hornReachVertical = 7.0f;
constexpr float hornReachSideways = 5.0f;
// Obstacles this short are flown over by the jetpack and the hoverbike, so they are left out.
constexpr float flightHideLength = 3.0f;

}  // namespace

float BarrierController::NearEnd() const {
  return GetNode().Position().z - 0.5f * lengthBarrier;
}

void BarrierController::CallStart() {
  Node& node = GetNode();
  if (!RestartRules::MayShow(NearEnd())) {
    node.SetActive(false);
    return;
  }
  if (RestartRules::Flying() && lengthBarrier <= flightHideLength) {
    node.SetActive(false);
    return;
  }
  if (Random::Range(0, 100) < percentShow) {
    node.SetActive(true);
    if (listLights) listLights->SetActive(false);
    statusPlay = false;
    startNow = true;
    return;
  }
  RestartRules::StartSubstitute(objectOther);
  node.SetActive(false);
}

void BarrierController::FixedUpdate() {
  if (!startNow || Modules::statusGame != StatusGame::play) return;
  Node& node = GetNode();
  float nearEnd = NearEnd();
  if (speedMove != 0 && nearEnd <= Modules::rangeRunObj) {
    // A fixed amount per step: the parent containers are unscaled, so local and world moves agree.
    node.localPosition.z += speedMove * Modules::speedGame;
  }
  if (nearEnd <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
    node.SetActive(false);
    return;
  }
  if (statusPlay) return;
  float position = node.Position().z;
  if (position > distancePlay) return;
  statusPlay = true;
  Node* hero = Modules::mainCharacter;
  if (!hero) return;
  Vector3 heroPosition = hero->Position();
  Vector3 own = node.Position();
  if (std::fabs(heroPosition.y - own.y) >= hornReachVertical) return;
  if (std::fabs(heroPosition.x - own.x) >= hornReachSideways) return;
  if (Random::Range(0, 100) >= percentPlay) return;
  if (audioHorn) Modules::PlayAudioClipFree(audioHorn, false);
  if (listLights) listLights->SetActive(true);
}

}  // namespace dashra
