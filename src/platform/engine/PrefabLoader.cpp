/*
 * Turns content JSON into node trees in two steps. Build walks the JSON recursively, creating
 * nodes and components and queueing their node references; BuildNode then resolves the queue
 * against the finished root and destroys the tree if anything was reported. LoadJson does this for
 * each entry and files the roots as templates, undoing both when the list has any error. Errors
 * are collected instead of ending the build at the first one, so one load can report several.
 */
#include "platform/engine/PrefabLoader.hpp"

#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

namespace {
// Compares the angles as written: 360 counts as rotated although it turns nothing.
bool IsRotated(Vector3 euler) {
  return euler.x != 0 || euler.y != 0 || euler.z != 0;
}

// Empty and "." segments stay on the current node, so "" gives the root itself and "Body//Head"
// equals "Body/Head". Returns null for a null root or as soon as a child is not found.
Node* ResolvePath(Node* root, const std::string& path) {
  Node* n = root;
  size_t start = 0;
  while (n && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") n = n->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return n;
}
}  // namespace

Node* PrefabLoader::Template(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second;
}

// When the read gives no JSON, the result carries only the errors the read recorded, and no roots.
PrefabLoadResult PrefabLoader::LoadFile(const std::string& path) {
  PrefabLoadResult result;
  std::optional<nlohmann::json> json = JsonFiles::Read(path, result.errors);
  return json ? LoadJson(*json, path) : result;
}

PrefabLoadResult PrefabLoader::LoadJson(const nlohmann::json& json, const std::string& file) {
  PrefabLoadResult result;
  const nlohmann::json* list = nullptr;
  nlohmann::json single = nlohmann::json::array();
  if (json.is_object() && json.contains("templates")) {
    if (!json["templates"].is_array()) return {{}, {file + ": 'templates' must be a list of nodes"}};
    list = &json["templates"];
  } else {
    single.push_back(json);
    list = &single;
  }
  // Each template is usable by the ones after it in the same file.
  std::map<std::string, Node*> replaced;
  for (const auto& entry : *list) {
    Node* root = BuildNode(entry, nullptr, file, result.errors);
    // A failed entry does not end the loop, so later ones are still checked. One that names it as
    // "prefab" then adds an error of its own, unless an older template has that name.
    if (!root) continue;
    result.roots.push_back(root);
    // Only the first replacement of a name is remembered; null marks a name that was new. If a
    // file defines "A" twice over an older "A", a rollback must bring back the older one, not the
    // file's first.
    if (!replaced.count(root->name)) replaced[root->name] = Template(root->name);
    templates_[root->name] = root;
  }
  // The table is put back before the trees are destroyed, so no entry is left pointing at a
  // destroyed node.
  if (!result.errors.empty()) {
    for (auto& [name, previous] : replaced) {
      if (previous)
        templates_[name] = previous;
      else
        templates_.erase(name);
    }
    for (Node* r : result.roots) scene_.DestroyImmediate(r);
    result.roots.clear();
  }
  return result;
}

Node* PrefabLoader::BuildNode(const nlohmann::json& json, Node* parent, const std::string& file,
                              std::vector<std::string>& errors) {
  std::vector<PrefabReader::PendingRef> refs;
  Node* root = nullptr;
  // The list may already hold errors of earlier entries; comparing sizes judges this tree alone.
  // With 2 errors before and 2 after, the tree is kept.
  size_t before = errors.size();
  // Build gets no parent even when the caller gave one: the tree joins it only after its
  // references are resolved, so nothing that runs on attaching sees an unfilled reference.
  Node* built = Build(json, nullptr, file, "", false, errors, refs, root);
  for (auto& ref : refs) {
    Node* target = ResolvePath(root, ref.path);
    if (!target) {
      errors.push_back(file + ": " + (root ? root->name : std::string("?")) + ": field '" + ref.field +
                       "': no node at path '" + ref.path + "'");
      continue;
    }
    *ref.slot = target;
  }
  if (errors.size() != before) {
    if (built) scene_.DestroyImmediate(built);
    return nullptr;
  }
  if (built && parent) built->SetParent(parent, false);  // Awake and OnEnable run now
  return built;
}

Node* PrefabLoader::Build(const nlohmann::json& json, Node* parent, const std::string& file,
                          const std::string& entryAbove, bool rotatedAbove, std::vector<std::string>& errors,
                          std::vector<PrefabReader::PendingRef>& refs, Node*& root) {
  // The only case that returns null. Later problems are recorded and the node is still built,
  // which lets its remaining fields and children be checked.
  if (!json.is_object()) {
    errors.push_back(file + ": " + (entryAbove.empty() ? std::string("(top)") : entryAbove) +
                     ": a node must be an object");
    return nullptr;
  }
  std::string name = JsonFiles::TextField(json, "name");
  std::string entry = entryAbove.empty() ? name : entryAbove + "/" + name;
  PrefabReader r(json, file, entry.empty() ? "(unnamed)" : entry, errors, assets_);
  // The name was read once already to label the errors. This second read marks the key as taken
  // and reports a value that is not text.
  r.Field("name", name);
  if (name.empty()) r.Error("name", "every node needs a name");

  // Built detached from the scene (nothing runs) and attached only once complete.
  Node* node = nullptr;
  std::string prefab;
  r.Field("prefab", prefab);
  if (!prefab.empty()) {
    if (Node* source = Template(prefab)) {
      node = scene_.CloneTemplate(*source);
      if (parent) node->SetParent(parent, false);
    } else {
      r.Error("prefab", "no template named '" + prefab + "' has been loaded");
    }
  }
  // Also reached when the named template is missing: a plain node stands in so that checking can
  // go on, and the recorded error discards the tree later.
  if (!node) node = parent ? scene_.CreateNode(name, parent) : scene_.CreateTemplateNode(name);
  node->name = name;
  // Set by the outermost call alone; the recursive calls find it filled and pass it on.
  if (!root) root = node;

  std::string layerName;
  r.Field("layer", layerName);
  if (!layerName.empty()) {
    int layer = registry_.FindLayer(layerName);
    if (layer < 0)
      r.Error("layer", "unknown layer '" + layerName + "'");
    else
      node->layer = layer;
  }
  // Starts as true even for a prefab copy, so leaving out "active" activates the copy whatever its
  // template was.
  bool active = true;
  r.Field("active", active);
  // Position and scale start from the node's present values, so a prefab copy keeps its own where
  // the JSON names none. Rotation is written only when its key is present.
  Vector3 position = node->localPosition, rotation, scale = node->localScale;
  r.Field("position", position);
  r.Field("rotation", rotation);
  r.Field("scale", scale);
  node->localPosition = position;
  if (r.Has("rotation")) node->localRotation = Quaternion::Euler(rotation);
  node->localScale = scale;
  // Passed down the tree: a child with rotation [0, 0, 0] under a turned parent still counts as
  // rotated.
  bool rotated = rotatedAbove || IsRotated(rotation);

  if (const auto* components = r.Raw("components")) {
    if (!components->is_array()) {
      r.Error("components", "expected a list of components");
    } else if (components->size() > maxComponentsPerNode) {
      // A list that is too long is skipped whole: 17 components give one error and none is built.
      r.Error("components", std::to_string(components->size()) + " components; a node carries at most " +
                                std::to_string(maxComponentsPerNode));
    } else {
      for (const auto& cj : *components) {
        std::string type = JsonFiles::TextField(cj, "type");
        const ComponentRegistry::Entry* e = registry_.Find(type);
        if (!e) {
          r.Error("components", type.empty() ? "a component needs a \"type\": the name of its type"
                                             : "unknown component type '" + type + "'");
          continue;
        }
        if (e->forbidsRotation && rotated) {
          r.Error("components", type + " on a rotated node (colliders cannot be rotated)");
          continue;
        }
        PrefabReader cr(cj, file, entry + " [" + type + "]", errors, assets_);
        auto component = e->make(cr);
        // Must follow make, which asks for the fields; before it, every field but "type" would be
        // reported as unknown.
        cr.Finish();
        // The reader ends with this turn of the loop, so its references are copied to the list
        // BuildNode works through.
        for (auto& ref : cr.PendingRefs()) refs.push_back(ref);
        node->AdoptComponent(std::move(component));
      }
    }
  }
  if (const auto* children = r.Raw("children")) {
    if (!children->is_array()) {
      r.Error("children", "expected a list of nodes");
    } else {
      // The result can be ignored: a child is created under this node, and a null one has already
      // been reported.
      for (const auto& cj : *children) Build(cj, node, file, entry, rotated, errors, refs, root);
    }
  }
  r.Finish();
  node->SetActive(active);
  return node;
}

}  // namespace dashra
