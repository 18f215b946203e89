#pragma once
// The scene: owns the node tree and runs frames in a fixed order (all on the main thread):
//   1. input events become key states and pointer notifications (UiSystem);
//   2. fixed steps while accumulated scaled time allows (at most Time::maxFixedStepsPerFrame):
//      FixedUpdate of every active component, then one physics step with its callbacks;
//   3. Update;
//   4. due delayed calls and resumed routines;
//   5. animations, animators and particles advance and fire their events;
//   6. LateUpdate;
//   7. deferred destruction;
//   8. audio playback advances, then the render callback (absent in headless mode).
// Components run in the order they first became active (creation order for a built scene), so a
// run is deterministic. Frame time is clamped to Time::maximumDeltaTime.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.hpp"
#include "platform/engine/RenderSettings.hpp"
#include "platform/engine/Scheduler.hpp"

namespace dashra {

class PhysicsWorld;
class UiSystem;
class AudioMixer;

// Something advanced once per frame in step 5 (animations, animators, particles).
class FrameAdvanced {
 public:
  virtual ~FrameAdvanced() = default;
  virtual void Advance(float deltaTime, float unscaledDeltaTime) = 0;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene that is running (the last one created and not yet destroyed).
  static Scene* Current() { return current_; }

  Node& Root() { return *root_; }
  // A node under parent (nullptr = the root), active in the hierarchy when its parent is.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // A detached node: kept by the scene, never active in the hierarchy. Used for templates.
  Node* CreateTemplateNode(std::string name);
  // Deep copy of original as a new detached template (nothing runs).
  Node* CloneTemplate(const Node& original);
  // Deep copy of original (components cloned, references inside the copied tree re-pointed),
  // placed under parent (nullptr = root) keeping original's local transform. Awake and OnEnable
  // run on the copy's active parts before this returns.
  Node* Instantiate(const Node& original, Node* parent);
  // Same, with the copy placed at a world position.
  Node* Instantiate(const Node& original, Node* parent, Vector3 worldPosition);

  // Deferred destruction: the node (with its subtree) or component goes at the end of the frame,
  // or once `delaySeconds` of scaled time have passed.
  void Destroy(Node* node, float delaySeconds = 0);
  void Destroy(Component* component);
  // Destroys at once; for teardown and tests only.
  void DestroyImmediate(Node* node);

  // One frame of `deltaSeconds` real time.
  void Frame(float deltaSeconds);
  // Frame steps 2 alone, for tests of the fixed-step timers: one fixed step now.
  void FixedStep();

  Scheduler& GetScheduler() { return scheduler_; }
  PhysicsWorld& Physics() { return *physics_; }
  UiSystem& Ui() { return *ui_; }
  AudioMixer& Audio() { return *audio_; }
  // True while the destructor runs: components get OnDisable/OnDestroy, but no physics reports.
  bool IsTearingDown() const { return tearingDown_; }
  RenderSettings renderSettings;
  std::function<void()> onRender;

  void RegisterAdvanced(FrameAdvanced* advanced);
  void UnregisterAdvanced(FrameAdvanced* advanced);
  size_t ComponentCount() const;

 private:
  friend class Node;
  friend class Component;
  void Register(Component* component);
  void Unregister(Component* component);
  void RunPhase(std::vector<Component*>& list, void (Component::*hook)());
  void RunPendingStarts();
  void FlushDestroyQueue();
  void DestroyNow(Node* node);
  void DestroyComponentNow(Component* component);
  void ForgetNode(Node* node);
  std::unique_ptr<Node> CloneTree(const Node& original, CloneMap& map);
  std::unique_ptr<Node> CopyTree(const Node& original);

  static inline Scene* current_ = nullptr;
  std::unique_ptr<Node> root_;
  std::vector<std::unique_ptr<Node>> templates_;
  std::vector<Component*> fixedList_, updateList_, lateList_, pendingStart_;
  // A component was registered or enabled since pendingStart_ was last looked through: only then
  // can one of them have become ready to start (the list holds every inactive pool copy).
  bool startsDue_ = false;
  std::vector<FrameAdvanced*> advanced_;
  std::vector<Node*> destroyNodes_;
  std::vector<Component*> destroyComponents_;
  struct DelayedDestroy {
    Node* node;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  Scheduler scheduler_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<AudioMixer> audio_;
  double fixedAccumulator_ = 0;
  Scene* previous_ = nullptr;
  bool tearingDown_ = false;
  size_t componentCount_ = 0;
};

// Shorthands for the running scene, as game code uses them.
Node* Instantiate(const Node& original, Node* parent);
void Destroy(Node* node, float delaySeconds = 0);
void Destroy(Component* component);

}  // namespace dashra
