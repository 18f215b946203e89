/*
 * Moves a tile through timed phases in Update: down, back up, a random wait, then a long drop. The
 * hero's first touch starts the sequence if it passes the percentPlay roll, and Invoke bridges the
 * wait. OnEnable resets the whole sequence and relies on the home position that Awake recorded.
 */
#include "world/BonusRoadDown.hpp"

#include "core/GameLayers.hpp"
#include "platform/engine/Collider.hpp"
#include "platform/engine/Collision.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

void BonusRoadDown::Awake() {
  if (!parentTran) parentTran = NodePtr();
  homePosition_ = parentTran->localPosition;
}

void BonusRoadDown::OnEnable() {
  // A StartTrap still pending from an earlier showing would set startRunTrap, and GetStatusTrap
  // would report an untouched tile as dropping.
  CancelInvoke("StartTrap");
  statusRun = false;
  startRunStart = startRunEnd = startRunTrap = false;
  runStart = runEnd = runTrap = 0;
  touched_ = false;
  waitingFall_ = false;
  // A tile that dropped away on an earlier showing comes back level.
  if (parentTran) parentTran->localPosition = homePosition_;
}

void BonusRoadDown::OnCollisionEnter(const Collision& collision) {
  if (touched_ || !collision.collider || collision.collider->GetNode().layer != kLayerHero) return;
  // Set before the roll, so a failed roll also uses up this showing's only chance.
  touched_ = true;
  if (Random::Range(0, 100) >= percentPlay) return;
  statusRun = true;
  startRunStart = true;
}

void BonusRoadDown::StartTrap() {
  waitingFall_ = false;
  startRunTrap = true;
}

void BonusRoadDown::Update() {
  if (!statusRun || !parentTran) return;
  float dt = Time::deltaTime;
  if (startRunStart) {
    // By default the dip is 16 * 0.2 = 3.2 units and the recovery 8 * 0.4 = 3.2, which brings the
    // tile back to about level.
    parentTran->localPosition.y -= speedDownStart * dt;
    runStart += dt;
    if (runStart >= timeDownStart) {
      startRunStart = false;
      startRunEnd = true;
    }
  } else if (startRunEnd) {
    parentTran->localPosition.y += speedDownEnd * dt;
    runEnd += dt;
    if (runEnd >= timeDownEnd) {
      startRunEnd = false;
      waitingFall_ = true;
      // No phase flag is set during the wait, so the tile holds still until StartTrap runs.
      Invoke("StartTrap", Random::Range(timeFall.x, timeFall.y), [this] { StartTrap(); });
    }
  } else if (startRunTrap) {
    parentTran->localPosition.y -= speedDownTrap * dt;
    runTrap += dt;
    // Once down it stays gone (and never counts as ground again) until it is shown anew.
    if (runTrap >= timeDownTrap) statusRun = false;
  }
}

}  // namespace dashra
