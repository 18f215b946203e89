/*
 * Measures node trees and scene code lists against fixed limits and adds a line of text for each
 * limit exceeded. One recursive walk gathers a tree's totals, and the code lists are summed scene
 * by scene. Both checks hand their totals to Within, which compares them and words the message.
 */
#include "world/CatalogueBounds.hpp"

#include "platform/engine/Collider.hpp"
#include "platform/engine/Node.hpp"
#include "world/CatalogueScene.hpp"

namespace dashra {

namespace {

struct Counts {
  int nodes = 0, components = 0, colliders = 0;
};

void Count(const Node& node, Counts& counts) {
  ++counts.nodes;
  counts.components += static_cast<int>(node.Components().size());
  // A collider is counted twice, among the components above and again here, as it has a limit of
  // its own.
  for (const auto& component : node.Components())
    if (dynamic_cast<const Collider*>(component.get())) ++counts.colliders;
  for (const auto& child : node.Children()) Count(*child, counts);
}

bool Within(int count, int bound, const std::string& where, const char* what,
            std::vector<std::string>& problems) {
  if (count <= bound) return true;
  problems.push_back(where + ": " + std::to_string(count) + " " + what + "; at most " +
                     std::to_string(bound) + " fit a frame");
  return false;
}

}  // namespace

bool CatalogueBounds::CheckTree(const Node& root, const std::string& where,
                                std::vector<std::string>& problems) {
  Counts counts;
  Count(root, counts);
  // The results are stored before they are combined, so && cannot skip a check: 700 nodes and 200
  // colliders give two messages.
  bool nodes = Within(counts.nodes, maxNodes, where, "nodes", problems);
  bool components = Within(counts.components, maxComponents, where, "components", problems);
  bool colliders = Within(counts.colliders, maxColliders, where, "colliders", problems);
  return nodes && components && colliders;
}

bool CatalogueBounds::CheckScenes(const std::vector<CatalogueScene>& scenes, const std::string& where,
                                  std::vector<std::string>& problems) {
  bool ok = true;
  int total = 0;
  for (const CatalogueScene& s : scenes) {
    total += static_cast<int>(s.codes.size());
    // Within stands before ok, so scenes after a failing one are still measured.
    ok = Within(static_cast<int>(s.codes.size()), maxSlotsPerScene, where + ": scene '" + s.name + "'",
                "slots", problems) &&
         ok;
  }
  return Within(total, maxSlots, where, "slots in all scenes", problems) && ok;
}

}  // namespace dashra
