#pragma once
// Behaviour attached to a Node. The scene calls the lifecycle hooks:
//   Awake      once, the first time the node is active in the hierarchy;
//   OnEnable   each time the component becomes active and enabled;
//   Start      once, before the first FixedUpdate/Update/LateUpdate it receives;
//   FixedUpdate / Update / LateUpdate   per fixed step / per frame (see Scene::Frame);
//   OnDisable  each time it stops being active and enabled;
//   OnDestroy  once, when the component or its node is destroyed (after OnDisable).
// Only the per-frame hooks a class overrides are scheduled (see ComponentOf).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace dashra {

class Node;
class Scene;
class Collider;
struct Collision;
class Routine;

// Maps originals to their copies during Instantiate so copies can re-point their references.
class CloneMap {
 public:
  void Add(const void* original, void* copy) { map_[original] = copy; }
  // Returns the copy of `original` when it was part of the copied tree, else `original` itself.
  template <class T>
  T* Remap(T* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const void*, void*> map_;
};

enum ComponentPhase : unsigned {
  kPhaseFixedUpdate = 1u << 0,
  kPhaseUpdate = 1u << 1,
  kPhaseLateUpdate = 1u << 2,
};

class Component {
 public:
  Component() = default;
  // Copies configuration only; the copy belongs to no node until it is added to one.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Node& GetNode() const { return *node_; }
  Node* NodePtr() const { return node_; }
  Scene& GetScene() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on each copy after the whole tree has been copied.
  virtual void RemapReferences(const CloneMap&) {}
  virtual unsigned Phases() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  // Delayed calls and waiting routines owned by this component (see Scheduler).
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float firstSeconds, float periodSeconds,
                       std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;
  void StartRoutine(Routine routine);
  void StopAllRoutines();

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable was delivered and OnDisable is still due
  bool destroyed_ = false;
  bool registered_ = false;
};

// Base for concrete components: provides Clone() and schedules only the per-frame hooks that
// T (or a class between T and Base) overrides.
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  unsigned Phases() const override {
    unsigned phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
      phases |= kPhaseFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= kPhaseUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
      phases |= kPhaseLateUpdate;
    return phases;
  }
};

}  // namespace dashra
