#pragma once
// How much the catalogue may ask of a frame. Every shown segment (four ahead, one or two behind)
// moves, restarts and collides all its objects; a segment at these bounds costs a frame about a
// quarter of a millisecond on a desktop core, a phone several times that, so the bounds leave the
// shipped segments threefold room and keep a frame far inside its 16.7 ms. The checks run before
// anything is copied or searched, so an oversized catalogue is refused quickly.

#include <string>
#include <vector>

namespace dashra {

class Node;
struct CatalogueScene;

struct CatalogueBounds {
  static constexpr int maxNodes = 600;          // per segment or airborne layer, prefab copies included
  static constexpr int maxComponents = 900;     // the same
  static constexpr int maxColliders = 150;      // the same: obstacles' parts, pickups, coins, floors
  static constexpr int maxObjects = 150;        // displays and insteads of one segment (coins included)
  static constexpr int maxSlotsPerScene = 100;  // codes of one scene: each is a built instance
  static constexpr int maxSlots = 400;          // codes of all scenes together

  // Appends "<where>: ..." for each bound the tree exceeds; false when it exceeds any.
  static bool CheckTree(const Node& root, const std::string& where, std::vector<std::string>& problems);
  static bool CheckScenes(const std::vector<CatalogueScene>& scenes, const std::string& where,
                          std::vector<std::string>& problems);
};

}  // namespace dashra
