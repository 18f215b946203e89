/*
 * Flies one coin to its target and credits it on arrival. BeginPull detaches the coin, FixedUpdate
 * moves it, and both arrival and a lost target finish in EndPull, which restores the parent and
 * colliders so that the coin can serve again.
 */
#include "world/MoveToMagnet.hpp"

#include <cmath>
#include <string>

#include "core/Modules.hpp"
#include "platform/engine/Collider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "world/HighItemsController.hpp"
#include "world/ItemInformation.hpp"
#include "world/MagnetController.hpp"

namespace dashra {

namespace {
void SetColliders(Node& node, bool enabled) {
  for (auto& c : node.Components())
    if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->SetEnabled(enabled);
}
}  // namespace

void MoveToMagnet::BeginPull() {
  Node& node = GetNode();
  oldParent = node.Parent();
  // Under its segment the coin would be moved along with the track as well as by the pull.
  node.SetParent(nullptr, true);
  SetColliders(node, false);
}

void MoveToMagnet::FixedUpdate() {
  if (!Enabled()) return;
  bool targetGone = !myMagnet || myMagnet->IsDestroyed() || !myMagnet->ActiveInHierarchy();
  if (targetGone || Modules::statusGame == StatusGame::over) {
    EndPull();
    return;
  }
  Node& node = GetNode();
  Vector3 position = node.Position();
  Vector3 target = myMagnet->Position();
  // Tested before moving: with the default values and a still target, a coin 0.25 away moves to
  // 0.15, then 0.05, and counts on the third step.
  if (Vector3::Distance(position, target) <= radiusEnd) {
    if (Modules::poolOthers)
      if (auto* layer = Modules::poolOthers->GetComponent<HighItemsController>())
        layer->PlayEffectEatCoins(position);
    Modules::AddSaturating(Modules::coinPlayer, 1);
    if (Modules::textCoinPlay)
      if (auto* text = Modules::textCoinPlay->GetComponent<Text>())
        text->text = std::to_string(Modules::coinPlayer);
    EndPull();
    return;
  }
  // The coin faces where it flies; only its visual turns, since colliders never rotate.
  auto* item = node.GetComponent<ItemInformation>();
  Vector3 way = target - position;
  // A target straight above or below gives no heading, so the visual keeps its last yaw.
  if (item && item->meshShow && (way.x != 0 || way.z != 0)) {
    float yaw = std::atan2(way.x, way.z) * kRadToDeg;
    item->meshShow->localRotation = Quaternion::AngleAxis(yaw, Vector3::Up());
  }
  node.SetPosition(Vector3::MoveTowards(position, target, speedMove));
}

void MoveToMagnet::EndPull() {
  // Being disabled marks the pull as finished, so a second call does nothing and IsPulled is false
  // even before the component is gone.
  if (!Enabled()) return;
  SetEnabled(false);
  if (owner) owner->Forget(this);
  owner = nullptr;
  Node& node = GetNode();
  bool keepParent = oldParent && !oldParent->IsDestroyed();
  node.SetParent(keepParent ? oldParent : nullptr, true);
  SetColliders(node, true);
  if (auto* item = node.GetComponent<ItemInformation>()) item->ResetItem();
  node.SetActive(false);
  Destroy(this);
}

void MoveToMagnet::OnDestroy() {
  if (owner) owner->Forget(this);
  owner = nullptr;
}

}  // namespace dashra
