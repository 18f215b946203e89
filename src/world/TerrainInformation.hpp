#pragma once
// One terrain segment: its code, length, alternatives, and the obstacles and pickups that every
// reuse of the segment brings back (displays) or hides (insteads, the substitutes).
//
// Home positions are kept relative to the segment's origin. The segment never rotates or scales,
// so "relative" is a plain offset from the segment's world position.

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;
class BarrierController;
class ItemInformation;

class TerrainInformation : public ComponentOf<TerrainInformation> {
 public:
  std::string codeTerrain = "A00";
  float lengthTerrain = 5.0f;  // world units along the running axis; half on each side of the origin
  std::vector<std::string> listTerrainRan;  // alternative codes that may replace this slot
  int percentRan = 0;                       // chance (%) of replacing the slot by an alternative
  bool supportMenu = true;                  // may be the resume point of the track
  Node* objectTwoSide = nullptr;            // side decoration, hidden at the lowest effects setting
  Node* containDisplays = nullptr;          // direct children shown on every reuse
  Node* containInsteads = nullptr;          // direct children hidden on every reuse
  Node* coinDisplays = nullptr;             // grandchildren shown on every reuse (coin rows)
  Node* coinInsteads = nullptr;             // grandchildren hidden on every reuse
  std::vector<Node*> listObjectChilds;      // obstacles or pickups themselves, or groups of them

  std::vector<Node*> listDisplays;
  std::vector<Node*> listInsteads;
  std::vector<Vector3> listOriginPointDisplays;  // same index as listDisplays
  std::vector<Vector3> listOriginPointInsteads;  // same index as listInsteads

  int runReset = 0;   // next object of the spread-out reset
  int typeReset = 0;  // 0 hiding the insteads, 1 showing the displays
  bool startReset = false;
  int handelPerTime = 10;  // spread-out reset steps per frame

  // Collects the objects and their home positions; once, right after the pool creates the copy.
  void GetStart();
  // Prepares a new appearance: at once, or spread over the following frames (handleSafe).
  void Restart(bool handleSafe);
  // The spread-out reset, while the segment is shown.
  void Update() override;

  // Authoring helpers that order the object lists by their place along the running axis.
  bool CheckMoveObject(const Node* object) const;
  float GetPointObject(const Node* object) const;
  void SortListDisplays();
  void SortListInsteads();

  void RemapReferences(const CloneMap& map) override;

 private:
  void ResetStep();
  void HideInstead(size_t index);
  void ShowDisplay(size_t index);
  void PlaceHome(Node* object, Vector3 home) const;
  void CacheControllers();

  // The restart target of each display, found once (same index as listDisplays).
  std::vector<BarrierController*> displayBarriers_;
  std::vector<ItemInformation*> displayItems_;
};

}  // namespace dashra
