/*
 * Looks for coins around a power-up at intervals and hands each one found to a MoveToMagnet, which
 * does the flying. A magnet draws coins to its own node, while the other types send them to the
 * hero. pulls_ lists the pulls still under way: each removes itself through Forget when it ends,
 * and ReleaseAll cuts the ties when this field is disabled or destroyed.
 */
#include "world/MagnetController.hpp"

#include <algorithm>
#include <cmath>

#include "core/Modules.hpp"
#include "platform/engine/Collider.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/ItemInformation.hpp"
#include "world/MoveToMagnet.hpp"

namespace dashra {

namespace {
constexpr float searchPeriod = 0.1f;  // seconds between two searches
constexpr float passedCoinSideways = 0.5f;
}  // namespace

// pulls_ is left out because each pull knows a single owner and would never tell the copy that it
// had ended.
MagnetController::MagnetController(const MagnetController& other)
    : ComponentOf<MagnetController>(other),
      radiusMagnet(other.radiusMagnet),
      speedMove(other.speedMove),
      radiusEnd(other.radiusEnd),
      typeMagnet(other.typeMagnet),
      oldTime(other.oldTime) {}

void MagnetController::FixedUpdate() {
  float now = static_cast<float>(Time::time);
  // The small tolerance lets a gap of 0.09995 s count as a full period; rounding would otherwise
  // delay a search by one more step.
  if (oldTime >= 0 && now - oldTime < searchPeriod - 1e-4f) return;
  oldTime = now;
  if (typeMagnet == TypeMagnet::hoverboard && (Modules::useMagnet || Modules::usePower)) return;
  if (typeMagnet == TypeMagnet::sneaker && Modules::useMagnet) return;
  Node& node = GetNode();
  Node* hero = Modules::mainCharacter;
  if (typeMagnet != TypeMagnet::magnet && !hero) return;
  Vector3 centre = node.Position();
  Vector3 heroPosition = hero ? hero->Position() : Vector3::Zero();
  for (Collider* collider : GetScene().Physics().OverlapSphere(centre, radiusMagnet)) {
    Node& coin = collider->GetNode();
    auto* item = coin.GetComponent<ItemInformation>();
    if (!item || item->typeItem != TypeItems::coin || item->IsPulled()) continue;
    // A coin whose first part is hidden has not been revealed yet and is left alone.
    Node* firstPart = coin.Child(0);
    if (!firstPart || !firstPart->ActiveSelf()) continue;
    if (typeMagnet == TypeMagnet::magnet) {
      SetupCoins(&coin, &node);
      continue;
    }
    Vector3 p = coin.Position();
    // Takes only coins below the hero, at a lower z and within 0.5 sideways: with the hero at x =
    // 3, those from 2.5 to 3.5.
    if (std::fabs(p.x - heroPosition.x) <= passedCoinSideways && p.y < heroPosition.y && p.z < heroPosition.z)
      SetupCoins(&coin, hero);
  }
}

void MagnetController::SetupCoins(Node* coin, Node* target) {
  if (!coin || !target) return;
  auto* pull = coin->AddComponent<MoveToMagnet>();
  pull->myMagnet = target;
  pull->speedMove = speedMove;
  pull->radiusEnd = radiusEnd;
  pull->owner = this;
  pulls_.push_back(pull);
  pull->BeginPull();
}

void MagnetController::Forget(MoveToMagnet* pull) {
  pulls_.erase(std::remove(pulls_.begin(), pulls_.end(), pull), pulls_.end());
}

void MagnetController::ReleaseAll() {
  // The pulls keep flying only towards a target that still exists; without one they end at their
  // next step.
  for (MoveToMagnet* pull : pulls_) {
    // Cleared so that a pull which outlives this field does not call Forget on it later.
    pull->owner = nullptr;
    if (pull->myMagnet == NodePtr()) pull->myMagnet = nullptr;
  }
  pulls_.clear();
}

void MagnetController::OnDisable() {
  ReleaseAll();
}

void MagnetController::OnDestroy() {
  ReleaseAll();
}

}  // namespace dashra
