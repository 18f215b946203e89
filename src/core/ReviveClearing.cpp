/*
 * Sorts the colliders inside a sphere by component: a barrier part leads to its whole obstacle
 * through parentBarrier, and anything else is looked up as a pickup on itself or its parents. Both
 * are reset before being hidden, and colliders of neither kind are left alone.
 */
#include "core/ReviveClearing.hpp"

#include "platform/engine/Collider.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Scene.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/ItemInformation.hpp"

namespace dashra {

void ClearTrackAround(Scene& scene, Vector3 centre, float radius) {
  // Hiding things while examining them is safe: the query's answer is a list made beforehand.
  for (Collider* collider : scene.Physics().OverlapSphere(centre, radius, kAllLayers, true)) {
    // Hiding an obstacle deactivates its other colliders later in the list, so this check also
    // avoids resetting it again.
    if (!collider || !collider->IsActiveAndEnabled()) continue;
    Node& node = collider->GetNode();
    if (BarrierInformation* part = node.GetComponent<BarrierInformation>()) {
      Node* whole = part->parentBarrier;
      if (whole && !part->neverDestroy) {
        if (BarrierController* obstacle = whole->GetComponent<BarrierController>()) obstacle->ResetBarrier();
        whole->SetActive(false);
      }
      // A barrier part left standing must not fall through to the pickup lookup.
      continue;
    }
    if (ItemInformation* item = node.GetComponentInParent<ItemInformation>()) {
      TypeItems kind = item->typeItem;
      if (kind == TypeItems::nextGate || kind == TypeItems::startTunner || kind == TypeItems::endTunner) continue;
      item->ResetItem();
      item->GetNode().SetActive(false);
    }
  }
}

}  // namespace dashra
