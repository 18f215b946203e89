#pragma once
// Builds node trees from content JSON.
//
// A node:  { "name": "Barrier", "layer": "Walls" (a name the registry knows), "active": true,
//            "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z],
//            "components": [ { "type": "BoxCollider", ...fields... } ],
//            "children": [ ...nodes... ],
//            "prefab": "Other" (optional: start from a copy of an already loaded template) }
// A file:  a node, or { "templates": [ ...nodes... ] }.
// Trees are built detached (as templates, never running) unless a parent is given.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.hpp"

namespace dashra {

class Node;
class Scene;
class AssetLibrary;

struct PrefabLoadResult {
  std::vector<Node*> roots;
  std::vector<std::string> errors;
  bool Ok() const { return errors.empty(); }
};

class PrefabLoader {
 public:
  // More on one node is a mistake (a list pasted twice), and every copy of the node pays for each
  // one every frame.
  static constexpr size_t maxComponentsPerNode = 16;

  PrefabLoader(Scene& scene, const ComponentRegistry& registry, const AssetLibrary* assets = nullptr)
      : scene_(scene), registry_(registry), assets_(assets) {}

  // Reads a file; on any error nothing is kept (the partial trees are destroyed).
  PrefabLoadResult LoadFile(const std::string& path);
  PrefabLoadResult LoadJson(const nlohmann::json& json, const std::string& fileLabel);
  // Builds one node tree from JSON under parent (nullptr: detached template).
  Node* BuildNode(const nlohmann::json& json, Node* parent, const std::string& file,
                  std::vector<std::string>& errors);

  // Templates loaded so far, by root name (later files may use them with "prefab").
  Node* Template(const std::string& name) const;
  const std::map<std::string, Node*>& Templates() const { return templates_; }

 private:
  Node* Build(const nlohmann::json& json, Node* parent, const std::string& file, const std::string& entry,
              bool rotatedAbove, std::vector<std::string>& errors,
              std::vector<PrefabReader::PendingRef>& refs, Node*& root);
  Scene& scene_;
  const ComponentRegistry& registry_;
  const AssetLibrary* assets_;
  std::map<std::string, Node*> templates_;
};

}  // namespace dashra
