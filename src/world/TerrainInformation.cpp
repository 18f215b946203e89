/*
 * Keeps the objects of one segment in two parallel sets of lists, nodes and their offsets from the
 * segment, so that a reused segment can be put back as it was built. GetStart fills the lists and
 * has to run before the first Restart, which otherwise finds nothing to reset. Restart then hides
 * the insteads and shows the displays, either in one go or by arming a small state machine that
 * Update advances. An index means the same object in a node list, its offset list and the
 * component caches, so whatever reorders one has to reorder or rebuild the others.
 */
#include "world/TerrainInformation.hpp"

#include <algorithm>
#include <numeric>

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "world/BarrierController.hpp"
#include "world/ItemInformation.hpp"

namespace dashra {

namespace {

void AppendChildren(const Node* group, std::vector<Node*>& out) {
  if (!group) return;
  for (auto& child : group->Children()) out.push_back(child.get());
}

void AppendGrandChildren(const Node* group, std::vector<Node*>& out) {
  if (!group) return;
  for (auto& child : group->Children()) AppendChildren(child.get(), out);
}

}  // namespace

void TerrainInformation::RemapReferences(const CloneMap& map) {
  objectTwoSide = map.Remap(objectTwoSide);
  containDisplays = map.Remap(containDisplays);
  containInsteads = map.Remap(containInsteads);
  coinDisplays = map.Remap(coinDisplays);
  coinInsteads = map.Remap(coinInsteads);
  for (auto& n : listObjectChilds) n = map.Remap(n);
  for (auto& n : listDisplays) n = map.Remap(n);
  for (auto& n : listInsteads) n = map.Remap(n);
  // Runs last because it looks components up on the nodes just remapped; done earlier, it would
  // cache the components of the source's nodes.
  CacheControllers();
}

// Appends without clearing, so a second call would list objects twice. Offsets are taken after all
// groups are gathered, which gives each node the same index in both lists.
void TerrainInformation::GetStart() {
  AppendChildren(containDisplays, listDisplays);
  AppendChildren(containInsteads, listInsteads);
  AppendGrandChildren(coinDisplays, listDisplays);
  AppendGrandChildren(coinInsteads, listInsteads);
  for (Node* entry : listObjectChilds) {
    if (!entry) continue;
    // An entry that is itself an obstacle or pickup is one display; its children are parts of it
    // and must not be listed separately.
    if (entry->GetComponent<BarrierController>() || entry->GetComponent<ItemInformation>())
      listDisplays.push_back(entry);
    else
      AppendChildren(entry, listDisplays);
  }
  Vector3 origin = GetNode().Position();
  for (Node* n : listDisplays) listOriginPointDisplays.push_back(n->Position() - origin);
  for (Node* n : listInsteads) listOriginPointInsteads.push_back(n->Position() - origin);
  CacheControllers();
}

// A barrier takes precedence over an item on the same node. Null nodes keep an empty slot so that
// later indexes still match.
void TerrainInformation::CacheControllers() {
  displayBarriers_.assign(listDisplays.size(), nullptr);
  displayItems_.assign(listDisplays.size(), nullptr);
  for (size_t i = 0; i < listDisplays.size(); ++i) {
    if (!listDisplays[i]) continue;
    displayBarriers_[i] = listDisplays[i]->GetComponent<BarrierController>();
    if (!displayBarriers_[i]) displayItems_[i] = listDisplays[i]->GetComponent<ItemInformation>();
  }
}

void TerrainInformation::PlaceHome(Node* object, Vector3 home) const {
  object->SetPosition(GetNode().Position() + home);
}

void TerrainInformation::HideInstead(size_t index) {
  Node* object = listInsteads[index];
  if (!object) return;
  object->SetActive(false);
  if (index < listOriginPointInsteads.size()) PlaceHome(object, listOriginPointInsteads[index]);
}

// The node is moved home before CallStart, so the barrier or item restarts from its original place
// and not from where the last run left it.
void TerrainInformation::ShowDisplay(size_t index) {
  Node* object = listDisplays[index];
  if (!object) return;
  object->SetActive(true);
  if (index < listOriginPointDisplays.size()) PlaceHome(object, listOriginPointDisplays[index]);
  if (index < displayBarriers_.size() && displayBarriers_[index])
    displayBarriers_[index]->CallStart();
  else if (index < displayItems_.size() && displayItems_[index])
    displayItems_[index]->CallStart();
}

void TerrainInformation::Restart(bool handleSafe) {
  if (objectTwoSide) objectTwoSide->SetActive(Modules::reducedEffect != 2);
  if (handleSafe) {
    runReset = 0;
    typeReset = 0;
    startReset = true;
    return;
  }
  for (size_t i = 0; i < listInsteads.size(); ++i) HideInstead(i);
  for (size_t i = 0; i < listDisplays.size(); ++i) ShowDisplay(i);
}

// One step handles one object, and each of the two phases spends an extra step on finding its end.
// With 3 insteads and 20 displays that is 3 + 1 + 20 + 1 = 25 steps, or three updates at 10 steps
// each.
void TerrainInformation::ResetStep() {
  if (typeReset == 0) {
    if (runReset < static_cast<int>(listInsteads.size())) {
      HideInstead(runReset);
      ++runReset;
    } else {
      runReset = 0;
      typeReset = 1;
    }
    return;
  }
  if (runReset >= static_cast<int>(listDisplays.size())) {
    runReset = 0;
    typeReset = 0;
    startReset = false;
    return;
  }
  ShowDisplay(runReset);
  ++runReset;
}

void TerrainInformation::Update() {
  for (int step = 0; step < handelPerTime && startReset; ++step) ResetStep();
}

bool TerrainInformation::CheckMoveObject(const Node* object) const {
  auto* barrier = object ? object->GetComponent<BarrierController>() : nullptr;
  return barrier && barrier->speedMove < 0;
}

float TerrainInformation::GetPointObject(const Node* object) const {
  if (!object) return 0;
  float z = object->Position().z - GetNode().Position().z;
  // An obstacle with negative speed is ordered by a point half its length nearer the start: at
  // offset 10 with length 4 it counts as 8.
  if (CheckMoveObject(object)) z -= 0.5f * object->GetComponent<BarrierController>()->lengthBarrier;
  return z;
}

namespace {
// Sorts indexes rather than nodes, so the same permutation can be applied to the homes. Objects at
// equal places keep their order. If there are fewer homes than objects, the homes are left
// untouched.
void SortByPlace(const TerrainInformation& info, std::vector<Node*>& objects, std::vector<Vector3>& homes) {
  std::vector<size_t> order(objects.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<float> place(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) place[i] = info.GetPointObject(objects[i]);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return place[a] < place[b]; });
  std::vector<Node*> sortedObjects;
  std::vector<Vector3> sortedHomes;
  for (size_t i : order) {
    sortedObjects.push_back(objects[i]);
    if (i < homes.size()) sortedHomes.push_back(homes[i]);
  }
  objects = std::move(sortedObjects);
  if (sortedHomes.size() == objects.size()) homes = std::move(sortedHomes);
}
}  // namespace

void TerrainInformation::SortListDisplays() {
  SortByPlace(*this, listDisplays, listOriginPointDisplays);
  // The caches are indexed like listDisplays, so after a sort they would restart the wrong
  // components. Insteads have no such cache.
  CacheControllers();
}

void TerrainInformation::SortListInsteads() {
  SortByPlace(*this, listInsteads, listOriginPointInsteads);
}

}  // namespace dashra
