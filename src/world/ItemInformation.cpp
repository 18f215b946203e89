/*
 * Decides on each reuse whether a pickup appears, then spins it, reveals it late and hides it once
 * it is behind the hero. CallStart runs through its refusals first and sets startNow near its end;
 * FixedUpdate ignores the pickup until then. Coins and airborne pickups start with their children
 * hidden, and UpdateShowItems shows them when the track has brought them near. ResetItem clears
 * startNow again.
 */
#include "world/ItemInformation.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/BarrierController.hpp"
#include "world/HighItemsController.hpp"
#include "world/MoveToMagnet.hpp"
#include "world/RestartRules.hpp"

namespace dashra {

namespace {

// The previous model is destroyed first, so reuses do not stack models under the pickup.
void ReplaceVisual(ItemInformation& item, const Node* model) {
  Node& node = item.GetNode();
  if (item.meshShow) Destroy(item.meshShow);
  item.meshShow = node.GetScene().Instantiate(*model, &node);
  item.meshShow->localPosition = Vector3::Zero();
}

}  // namespace

bool ItemInformation::IsPulled() const {
  auto* pull = GetNode().GetComponent<MoveToMagnet>();
  return pull && pull->Enabled();
}

// The draw comes after the other refusals, so a substitute is started only when the draw itself
// fails, not when the zone, the flight or an empty task list keeps the pickup away.
void ItemInformation::CallStart() {
  Node& node = GetNode();
  if (!RestartRules::MayShow(node.Position().z)) {
    node.SetActive(false);
    return;
  }
  if (RestartRules::Flying() && !heightItem) {
    node.SetActive(false);
    return;
  }
  if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) {
    node.SetActive(false);
    return;
  }
  if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty()) {
    node.SetActive(false);
    return;
  }
  // The draw gives 0 to 99: a percentShow of 30 passes on 0 to 29, 100 passes every time and 0
  // never does.
  if (Random::Range(0, 100) >= percentShow) {
    RestartRules::StartSubstitute(objectOther);
    node.SetActive(false);
    return;
  }
  // The root stays active while its children are hidden, so FixedUpdate keeps running and can
  // reveal them.
  if (typeItem == TypeItems::coin || heightItem) {
    for (auto& child : node.Children()) child->SetActive(false);
    checkShowItems = true;
  }
  if (typeItem == TypeItems::challenge) {
    // The count of collected texts is also the index of the next one wanted: with 2 collected,
    // entry 2 of the required list is shown.
    size_t n = Modules::listTextColect.size();
    const Node* model = nullptr;
    if (n < Modules::listTextRequire.size()) {
      valueText = Modules::listTextRequire[n];
      indexText = static_cast<int>(n);
      for (const auto& entry : Modules::listChallenge) {
        if (entry.value == valueText) {
          model = entry.model;
          break;
        }
      }
    }
    if (model) {
      ReplaceVisual(*this, model);
    } else {
      // No letter left to collect, or none with a look: the pickup stays out of sight.
      node.SetActive(false);
    }
  }
  if (typeItem == TypeItems::missions) {
    int index = Modules::indexItemMissions;
    const Node* model = index >= 0 && index < static_cast<int>(Modules::listMissions.size())
                            ? Modules::listMissions[index].model
                            : nullptr;
    if (model) {
      ReplaceVisual(*this, model);
    } else {
      node.SetActive(false);
    }
  }
  startNow = true;
}

void ItemInformation::FixedUpdate() {
  if (!startNow) return;
  if (meshShow && meshShow->ActiveSelf()) {
    meshShow->localRotation =
        meshShow->localRotation * Quaternion::AngleAxis(speedRotate * Time::fixedDeltaTime, Vector3::Up());
  }
  Node& node = GetNode();
  if (Modules::statusGame == StatusGame::play && node.Position().z <= -Modules::rangeHireBack) {
    node.SetActive(false);
    return;
  }
  if (typeItem == TypeItems::coin || heightItem) UpdateShowItems();
}

void ItemInformation::UpdateShowItems() {
  if (!checkShowItems || IsPulled()) return;
  bool flying = RestartRules::Flying();
  if (!heightItem && flying) return;
  if (heightItem && !(flying || Modules::useJumper)) return;
  Node& node = GetNode();
  float z = node.Position().z;
  // The reveal needs 0 < z <= rangeShowCoin, so a pickup already passed stays hidden. Clearing
  // checkShowItems below makes it happen once per CallStart.
  if (z > Modules::rangeShowCoin || z <= 0) return;
  if (Modules::reducedEffect < 2 && Modules::statusGame == StatusGame::play && Modules::poolOthers) {
    if (auto* layer = Modules::poolOthers->GetComponent<HighItemsController>()) layer->PlayEffectCoin(&node);
  }
  for (auto& child : node.Children()) child->SetActive(true);
  checkShowItems = false;
}

}  // namespace dashra
