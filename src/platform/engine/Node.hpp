#pragma once
// A scene object: name, active flag, layer, transform, ordered children and owned components.
// Nodes are owned by their parent; the scene owns the root. A node without a parent (other than
// the root) is detached: it is never active in the hierarchy, so templates kept detached never run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Scene;

class Node {
 public:
  Node(Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  int layer = 0;

  // Local transform relative to the parent.
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();

  Scene& GetScene() const { return *scene_; }

  // --- hierarchy
  Node* Parent() const { return parent_; }
  // Re-parents this node (nullptr = the scene root). With worldPositionStays the world position,
  // rotation and scale are kept; otherwise the local values are.
  void SetParent(Node* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Depth-first search of the descendants: a child with the name is returned before the search
  // descends into it; nullptr when none matches.
  Node* Find(std::string_view childName) const;
  // Only the direct children.
  Node* FindChild(std::string_view childName) const;
  bool IsDescendantOf(const Node* ancestor) const;
  // The chain of names from the root, for messages ("Main/Panel/Text").
  std::string Path() const;

  // --- activity
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyPending_; }

  // --- world transform
  Vector3 Position() const;
  void SetPosition(Vector3 worldPosition);
  Quaternion Rotation() const;
  void SetRotation(Quaternion worldRotation);
  Vector3 LossyScale() const;
  Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
  Vector3 Forward() const { return TransformDirection(Vector3::Forward()); }

  // --- components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AdoptComponent(std::move(owned));
    return raw;
  }
  Component* AdoptComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  void UpdateActiveInHierarchy(bool parentActive);
  std::unique_ptr<Node> DetachFromParent();
  void AttachTo(Node* parent, std::unique_ptr<Node> self, int index = -1);

  Scene* scene_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isRoot_ = false;
  bool destroyPending_ = false;
};

}  // namespace dashra
