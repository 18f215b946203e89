/*
 * Keeps the scene's tree: each parent owns its children through unique_ptr, while a child points
 * back with a plain pointer. Moving a node passes that ownership along through DetachFromParent
 * and AttachTo. A node is active in the hierarchy only if it and its ancestors are switched on,
 * and UpdateActiveInHierarchy carries each change down the tree, running component hooks on the
 * way. World positions, rotations and scales are not stored but computed through the parent chain
 * on each call.
 */
#include "platform/engine/Node.hpp"

#include <algorithm>

#include "platform/engine/Scene.hpp"

namespace dashra {

Node::Node(Scene& scene, std::string nodeName) : name(std::move(nodeName)), scene_(&scene) {}

Node::~Node() = default;

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = SiblingIndex();
  // The index is the final position, counted after removal: moving A to 2 in [A, B, C] gives [B,
  // C, A].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == index) return;
  // Ownership is taken out before the erase, which would otherwise destroy this node.
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

Node* Node::Find(std::string_view childName) const {
  for (auto& child : children_) {
    if (child->name == childName) return child.get();
    // Searches depth first, so a match deep inside an earlier child wins over a later direct
    // child. FindChild looks at direct children only.
    if (Node* found = child->Find(childName)) return found;
  }
  return nullptr;
}

Node* Node::FindChild(std::string_view childName) const {
  for (auto& child : children_)
    if (child->name == childName) return child.get();
  return nullptr;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  // Starts at the node itself, so a node counts as its own descendant; SetParent relies on this to
  // refuse a node as its own parent.
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

std::string Node::Path() const {
  std::string path = name;
  // The root's name is left out, so a node directly below the root gives just its own name.
  for (const Node* n = parent_; n && !n->isRoot_; n = n->parent_) path = n->name + "/" + path;
  return path;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A node with neither a parent nor the root flag counts as having an inactive parent, so
  // switching it on runs no hooks until it is attached.
  bool parentActive = isRoot_ || (parent_ && parent_->activeInHierarchy_);
  UpdateActiveInHierarchy(parentActive);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroyPending_;
  // An unchanged state ends the walk here: children below a node that was already inactive need no
  // update.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Components of this node first, then the children; indices are re-checked because hooks may
  // add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (now) {
      if (!c->awoken_) {
        // The flag is set before the call, so a nested activation cannot run Awake a second time.
        // It is never cleared here, so later activations skip to OnEnable.
        c->awoken_ = true;
        scene_->Register(c);
        c->Awake();
        if (!activeInHierarchy_) return;  // Awake deactivated us
      }
      if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        scene_->startsDue_ = true;
        c->OnEnable();
        if (!activeInHierarchy_) return;
      }
    } else {
      // OnDisable runs only for components whose OnEnable ran, which keeps the two paired.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      c->StopAllRoutines();  // deactivation stops the owner's routines
    }
  }
  // Passes the current field rather than the value from the start, as a hook may have changed it
  // meanwhile.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

Component* Node::AdoptComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before any hook runs, because Awake may already use its node.
  raw->node_ = this;
  components_.push_back(std::move(component));
  // On an inactive node the component waits, and UpdateActiveInHierarchy wakes it at the first
  // activation.
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    scene_->Register(raw);
    raw->Awake();
    // Everything is tested again because Awake may have deactivated the node, disabled or
    // destroyed the component, or already caused OnEnable through a nested change.
    if (activeInHierarchy_ && raw->enabled_ && !raw->destroyed_ && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
  return raw;
}

std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
  // The caller must keep the returned pointer, since dropping it destroys the node and its
  // subtree.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::AttachTo(Node* parent, std::unique_ptr<Node> self, int index) {
  // Links the node without touching its active state; SetParent updates that afterwards.
  parent_ = parent;
  if (index < 0 || index >= static_cast<int>(parent->children_.size()))
    parent->children_.push_back(std::move(self));
  else
    parent->children_.insert(parent->children_.begin() + index, std::move(self));
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (!parent) parent = &scene_->Root();
  // Moving a node below its own descendant would cut a loop off from the tree and leave it owning
  // itself.
  if (parent == parent_ || parent->IsDescendantOf(this) || isRoot_) return;
  // World values depend on the old parent chain, so they must be read before the node is detached.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  std::unique_ptr<Node> self;
  if (parent_) {
    self = DetachFromParent();
  } else {
    // A template leaves the scene's template list.
    auto& templates = scene_->templates_;
    auto it = std::find_if(templates.begin(), templates.end(), [&](auto& p) { return p.get() == this; });
    if (it == templates.end()) return;
    self = std::move(*it);
    templates.erase(it);
  }
  AttachTo(parent, std::move(self));
  // Runs after attaching because the setters convert through the new parent. Otherwise the local
  // values stay and the node moves in the world along with its new parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent->LossyScale();
    // World scale 6 below a parent of scale 2 gives local 3. An axis with parent scale 0 cannot be
    // divided and takes the world value.
    localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
  }
  // Comes last, so hooks see the node in its final place.
  UpdateActiveInHierarchy(parent->activeInHierarchy_);
}

Vector3 Node::TransformPoint(Vector3 p) const {
  // The order is scale, rotate, shift, then the same in each ancestor: with scale 2 and position
  // (1,0,0), the point (3,0,0) becomes (7,0,0).
  Vector3 v = localPosition + localRotation * Vector3::Scale(localScale, p);
  return parent_ ? parent_->TransformPoint(v) : v;
}

Vector3 Node::InverseTransformPoint(Vector3 w) const {
  // Undoes the outermost ancestor first, then shift, rotation and scale. An axis with scale 0 has
  // lost its value and gives 0.
  Vector3 v = parent_ ? parent_->InverseTransformPoint(w) : w;
  Vector3 r = localRotation.Inverse() * (v - localPosition);
  return {localScale.x != 0 ? r.x / localScale.x : 0, localScale.y != 0 ? r.y / localScale.y : 0,
          localScale.z != 0 ? r.z / localScale.z : 0};
}

Vector3 Node::Position() const {
  // Starts in the parent's space, so the node's own rotation and scale do not affect its position.
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Node::SetPosition(Vector3 worldPosition) {
  localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Node::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation : localRotation;
}

void Node::SetRotation(Quaternion worldRotation) {
  // Normalizing keeps rounding errors from building up, as Inverse is only right at length 1.
  localRotation = parent_ ? (parent_->Rotation().Inverse() * worldRotation).Normalized() : worldRotation;
}

Vector3 Node::LossyScale() const {
  // Multiplies axis by axis and ignores rotation, so it is only an approximation for a turned
  // child below an unevenly scaled parent.
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale) : localScale;
}

}  // namespace dashra
