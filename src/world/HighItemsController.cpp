/*
 * Lays out coins and items in the lanes while a jumper, rocket or cable flight is on. FixedUpdate
 * puts an inactive coin out at farMaxItems once the previous one has come nearer by distance, and
 * changes lane after a run of coins; part-way through a run, items may appear beside it. Pickups
 * are reused by way of their active flag, while oldIndexCoins, indexLane and oldLane carry the
 * chain from step to step. The effect methods likewise take the first idle entry of their lists.
 */
#include "world/HighItemsController.hpp"

#include "core/Modules.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/engine/Scene.hpp"
#include "world/ItemInformation.hpp"
#include "world/TerrainController.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

namespace {

constexpr float laneWidth = 5.0f;
bool Flight() {
  return Modules::useJumper || Modules::useRocket || Modules::useCable;
}

bool IsFlyingKind(const Node* node) {
  auto* item = node->GetComponent<ItemInformation>();
  return item && (item->typeItem == TypeItems::jetpack || item->typeItem == TypeItems::hoverbike);
}

}  // namespace

void HighItemsController::Awake() {
  for (Node* node : parCoinNodes)
    if (auto* system = node ? node->GetComponent<ParticleSystem>() : nullptr) listParCoins.push_back(system);
  parCoinNodes.clear();
}

// Both parCoinNodes and listParCoins are remapped, because Awake moves the entries of one into the
// other and a copy may be taken before or after that.
void HighItemsController::RemapReferences(const CloneMap& map) {
  for (auto& n : listCoins) n = map.Remap(n);
  for (auto& n : listItems) n = map.Remap(n);
  for (auto& p : listParCoins) p = map.Remap(p);
  for (auto& n : parCoinNodes) n = map.Remap(n);
  for (auto& n : listParEatCoins) n = map.Remap(n);
  for (auto& n : listParEatItems) n = map.Remap(n);
}

void HighItemsController::ResetAllItems() {
  for (Node* coin : listCoins)
    if (coin) coin->SetActive(false);
  for (Node* item : listItems)
    if (item) item->SetActive(false);
}

// Finds the terrain controller once and keeps it. Returns null while there is no controller or no
// segment is shown, and PutOut then leaves the pickup's parent as it is.
Node* HighItemsController::NewestSegment() {
  if (!terrainController) terrainController = GetScene().Root().GetComponentInChildren<TerrainController>();
  if (!terrainController || terrainController->listShowTerrain.empty()) return nullptr;
  return terrainController->listShowTerrain.back()->NodePtr();
}

void HighItemsController::PutOut(Node* pickup, float x) {
  // Parented first, then placed, so that the world placement is the one asked for.
  if (Node* segment = NewestSegment()) pickup->SetParent(segment, true);
  pickup->SetPosition({x, heighItems, farMaxItems});
  pickup->SetActive(true);
  if (auto* item = pickup->GetComponent<ItemInformation>()) item->CallStart();
}

void HighItemsController::DrawLaneLength() {
  int low = static_cast<int>(RoundToInt(rangeChange.x));
  int high = static_cast<int>(RoundToInt(rangeChange.y));
  // The upper end is not drawn: a range of 10 to 20 gives 10 to 19 coins.
  totalCoinLane = Random::Range(low, high);
  runCoinLane = 1;
}

void HighItemsController::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play) return;
  if (!Flight()) {
    // lockAllItem makes the clearing happen once when flight ends, not on each step without
    // flight.
    if (!lockAllItem) {
      ResetAllItems();
      lockAllItem = true;
    }
    return;
  }
  lockAllItem = false;
  if (listCoins.empty()) return;
  if (oldIndexCoins < 0 || oldIndexCoins >= static_cast<int>(listCoins.size())) oldIndexCoins = 0;
  Node* last = listCoins[oldIndexCoins];
  if (!last) return;
  // An inactive last coin, as after ResetAllItems, gives no position to measure the spacing from,
  // so the chain starts afresh with that coin and a new run length.
  if (!last->ActiveSelf()) {
    PutOut(last, laneWidth * indexLane);
    DrawLaneLength();
    return;
  }
  // With farMaxItems 200 and distance 10, the next coin waits until the last one has come to z =
  // 190 or nearer.
  if (last->Position().z > farMaxItems - distance) return;
  int next = -1;
  for (size_t i = 0; i < listCoins.size(); ++i) {
    if (listCoins[i] && !listCoins[i]->ActiveSelf()) {
      next = static_cast<int>(i);
      break;
    }
  }
  // With all coins out, nothing changes and the next step tries again.
  if (next < 0) return;
  // The one coin put out during a lane change sits half-way between the two lanes.
  float x = oldLane == indexLane ? laneWidth * indexLane : 2.5f * (indexLane != 0 ? indexLane : oldLane);
  PutOut(listCoins[next], x);
  oldLane = indexLane;
  oldIndexCoins = next;
  runCoinLane += 1;
  // Tested for equality, so items are offered at most once per run: for rangeChange.x of 10, at a
  // count of 5.
  if (runCoinLane == static_cast<int>(RoundToInt(rangeChange.x * 0.5f))) PutItemsBeside();
  if (runCoinLane >= totalCoinLane) {
    oldLane = indexLane;
    // From the middle the run goes to either side, and from a side back to the middle. The
    // half-way x above relies on this: between 0 and 1 it is 2.5 in both directions. oldLane keeps
    // the lane just left, so the next coin is the one placed between.
    indexLane = indexLane == 0 ? (Random::Range(0, 2) == 0 ? -1 : 1) : 0;
    DrawLaneLength();
  }
}

void HighItemsController::PutItemsBeside() {
  int r = Random::Range(0, 100);
  // r runs from 0 to 99, so a percentItems of 30 passes for 0 to 29; a jumper flight passes
  // whatever is drawn.
  if (!(r < percentItems || Modules::useJumper)) return;
  std::vector<Node*> candidates;
  for (Node* item : listItems) {
    if (!item || item->ActiveSelf()) continue;
    // Jetpacks and hoverbikes are offered only during a jumper flight.
    if (!Modules::useJumper && IsFlyingKind(item)) continue;
    candidates.push_back(item);
  }
  bool two = Modules::useJumper || Random::Range(0, 2) == 0;
  int lanes[2];
  int count = 0;
  // Two items take the two lanes without coins. If two are wanted but only one candidate is left,
  // the branch below places that one.
  if (two && candidates.size() >= 2) {
    if (indexLane < 0) {
      lanes[0] = 0, lanes[1] = 1;
    } else if (indexLane > 0) {
      lanes[0] = 0, lanes[1] = -1;
    } else {
      lanes[0] = -1, lanes[1] = 1;
    }
    count = 2;
  } else if (!candidates.empty()) {
    lanes[0] = indexLane != 0 ? 0 : (Random::Range(0, 2) == 0 ? -1 : 1);
    count = 1;
  }
  for (int i = 0; i < count; ++i) {
    int pick = Random::Range(0, static_cast<int>(candidates.size()));
    Node* item = candidates[pick];
    // Removed so that the second pick cannot be the same node.
    candidates.erase(candidates.begin() + pick);
    PutOut(item, laneWidth * lanes[i]);
  }
}

void HighItemsController::PlayEffect(const std::vector<Node*>& list, Vector3 position, bool typeCoin,
                                     const std::shared_ptr<const AudioClip>& fallback) {
  for (Node* effect : list) {
    if (!effect) continue;
    Node* first = effect->Child(0);
    auto* firstSystem = first ? first->GetComponent<ParticleSystem>() : nullptr;
    // An effect counts as busy while the particle system on its first child plays. If all are
    // busy, neither the burst nor its sound is played.
    if (firstSystem && firstSystem->IsPlaying()) continue;
    effect->SetPosition(position);
    effect->SetActive(true);
    auto* source = effect->GetComponent<AudioSource>();
    Modules::PlayAudioClipFree(source && source->clip ? source->clip : fallback, typeCoin);
    for (ParticleSystem* system : effect->GetComponentsInChildren<ParticleSystem>()) system->Play();
    return;
  }
}

void HighItemsController::PlayEffectEatCoins(Vector3 position) {
  PlayEffect(listParEatCoins, position, true, audioEatCoins);
}

void HighItemsController::PlayEffectEatItems(Vector3 position) {
  PlayEffect(listParEatItems, position, false, audioEatItems);
}

void HighItemsController::PlayEffectCoin(Node* object) {
  if (!object) return;
  for (ParticleSystem* sparkle : listParCoins) {
    if (!sparkle || sparkle->IsPlaying()) continue;
    Node& node = sparkle->GetNode();
    // Hung on the object at its origin, the sparkle moves along with it.
    node.SetParent(object, false);
    node.localPosition = Vector3::Zero();
    node.SetActive(true);
    sparkle->Play();
    return;
  }
}

}  // namespace dashra
