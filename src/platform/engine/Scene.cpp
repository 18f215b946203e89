/*
 * Runs the frame loop over components that Register has sorted into per-phase lists, and creates,
 * clones and destroys the nodes that own them. The lists hold raw pointers, so Unregister blanks
 * entries and the frame compacts them later. Cloning copies a whole tree before fixing its
 * references and activates it last. Destroy requests wait in queues until FlushDestroyQueue, which
 * runs the hooks and then frees memory.
 */
#include "platform/engine/Scene.hpp"

#include <algorithm>

#include "platform/engine/AudioMixer.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/UiSystem.hpp"

namespace dashra {

Scene::Scene()
    : physics_(std::make_unique<PhysicsWorld>()),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<AudioMixer>()) {
  // Scenes nest: the destructor makes the remembered scene current again if this one still is.
  previous_ = current_;
  current_ = this;
  Time::Reset();
  root_ = std::make_unique<Node>(*this, "Root");
  root_->isRoot_ = true;
  // Set by hand because the root has no parent to take its active state from.
  root_->activeInHierarchy_ = true;
}

Scene::~Scene() {
  // Makes DestroyNow leave memory alone, so the raw pointers gathered below stay valid while hooks
  // run.
  tearingDown_ = true;
  // Every component gets OnDisable and OnDestroy while the whole tree still exists; memory is
  // released afterwards.
  std::vector<Node*> all;
  std::function<void(Node*)> collect = [&](Node* n) {
    all.push_back(n);
    for (auto& c : n->children_) collect(c.get());
  };
  collect(root_.get());
  for (auto& t : templates_) collect(t.get());
  for (Node* n : all)
    for (auto& c : n->components_)
      if (!c->destroyed_) DestroyComponentNow(c.get());
  // Nodes are freed here, not by member destruction, which runs in reverse declaration order and
  // would take physics_ first; a Rigidbody still attached to a world calls into it from its
  // destructor.
  root_.reset();
  templates_.clear();
  if (current_ == this) current_ = previous_;
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  if (!parent) parent = root_.get();
  auto node = std::make_unique<Node>(*this, std::move(name));
  Node* raw = node.get();
  raw->AttachTo(parent, std::move(node));
  raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
  return raw;
}

// Nothing activates the node here, so no component hooks run. The returned pointer survives growth
// of templates_, which moves only the owning pointers.
Node* Scene::CreateTemplateNode(std::string name) {
  templates_.push_back(std::make_unique<Node>(*this, std::move(name)));
  return templates_.back().get();
}

// Copies recursively, leaving out destroyed components and children already being destroyed, and
// records each original with its copy in map. The active-in-hierarchy state is not copied, so the
// clone stays dormant until its caller activates it.
std::unique_ptr<Node> Scene::CloneTree(const Node& original, CloneMap& map) {
  auto copy = std::make_unique<Node>(*this, original.name);
  map.Add(&original, copy.get());
  copy->layer = original.layer;
  copy->localPosition = original.localPosition;
  copy->localRotation = original.localRotation;
  copy->localScale = original.localScale;
  copy->activeSelf_ = original.activeSelf_;
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> cc = c->Clone();
    map.Add(c.get(), cc.get());
    cc->node_ = copy.get();
    copy->components_.push_back(std::move(cc));
  }
  for (auto& child : original.children_) {
    if (child->destroyPending_) continue;
    std::unique_ptr<Node> cc = CloneTree(*child, map);
    cc->parent_ = copy.get();
    copy->children_.push_back(std::move(cc));
  }
  return copy;
}

// Works in two passes: a component may refer to something cloned later in the walk, so the map
// must be complete before any reference is remapped.
std::unique_ptr<Node> Scene::CopyTree(const Node& original) {
  CloneMap map;
  std::unique_ptr<Node> copy = CloneTree(original, map);
  std::function<void(Node*)> remap = [&](Node* n) {
    for (auto& c : n->components_) c->RemapReferences(map);
    for (auto& child : n->children_) remap(child.get());
  };
  remap(copy.get());
  return copy;
}

Node* Scene::CloneTemplate(const Node& original) {
  templates_.push_back(CopyTree(original));
  return templates_.back().get();
}

Node* Scene::Instantiate(const Node& original, Node* parent) {
  std::unique_ptr<Node> copy = CopyTree(original);
  if (!parent) parent = root_.get();
  Node* raw = copy.get();
  raw->AttachTo(parent, std::move(copy));
  // Activation comes last, when references are remapped and the parent is set, because it runs the
  // copy's hooks.
  raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
  return raw;
}

Node* Scene::Instantiate(const Node& original, Node* parent, Vector3 worldPosition) {
  // Placed before activation so Awake already sees the final position.
  std::unique_ptr<Node> copy = CopyTree(original);
  if (!parent) parent = root_.get();
  Node* raw = copy.get();
  raw->AttachTo(parent, std::move(copy));
  raw->SetPosition(worldPosition);
  raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
  return raw;
}

// A delay of zero or less queues the node for this frame's flush. Otherwise only a deadline is
// stored: a delay of 2 requested at time 10 falls due at 12, and Frame then calls this again
// without a delay.
void Scene::Destroy(Node* node, float delaySeconds) {
  if (!node || node->isRoot_ || node->destroyPending_) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({node, Time::time + delaySeconds});
    return;
  }
  // destroyPending_ is set only when destruction really starts, so repeated requests must be
  // caught by searching the queue.
  if (std::find(destroyNodes_.begin(), destroyNodes_.end(), node) == destroyNodes_.end())
    destroyNodes_.push_back(node);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (std::find(destroyComponents_.begin(), destroyComponents_.end(), component) == destroyComponents_.end())
    destroyComponents_.push_back(component);
}

void Scene::DestroyImmediate(Node* node) {
  if (!node || node->isRoot_) return;
  DestroyNow(node);
}

void Scene::Register(Component* c) {
  if (c->registered_) return;
  c->registered_ = true;
  ++componentCount_;
  unsigned phases = c->Phases();
  if (phases & kPhaseFixedUpdate) fixedList_.push_back(c);
  if (phases & kPhaseUpdate) updateList_.push_back(c);
  if (phases & kPhaseLateUpdate) lateList_.push_back(c);
  // Every component waits here whatever its phases, since RunPhase skips those that have not
  // started.
  pendingStart_.push_back(c);
  startsDue_ = true;
}

void Scene::Unregister(Component* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  --componentCount_;
  // Entries are blanked, not erased, because hooks can unregister components while a loop walks
  // these lists by index; erasing would shift the rest and skip one.
  for (auto* list : {&fixedList_, &updateList_, &lateList_, &pendingStart_})
    std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
}

size_t Scene::ComponentCount() const {
  return componentCount_;
}

void Scene::RegisterAdvanced(FrameAdvanced* a) {
  if (std::find(advanced_.begin(), advanced_.end(), a) == advanced_.end()) advanced_.push_back(a);
}

void Scene::UnregisterAdvanced(FrameAdvanced* a) {
  std::replace(advanced_.begin(), advanced_.end(), a, static_cast<FrameAdvanced*>(nullptr));
}

void Scene::RunPendingStarts() {
  // Start runs once, for components that are active and enabled; others stay pending.
  if (!startsDue_) return;
  startsDue_ = false;  // a Start that enables others makes them due again
  // The size is read again on each pass, so components registered by a Start are examined in this
  // same run.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    pendingStart_[i] = nullptr;
    c->Start();
  }
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
}

void Scene::RunPhase(std::vector<Component*>& list, void (Component::*hook)()) {
  const size_t count = list.size();  // components registered meanwhile start next frame
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
    (c->*hook)();
  }
}

void Scene::FixedStep() {
  float frameDelta = Time::deltaTime;
  // FixedUpdate code that reads Time::deltaTime gets the fixed step; the frame's value is put back
  // at the end.
  Time::deltaTime = Time::fixedDeltaTime;
  Time::fixedTime += Time::fixedDeltaTime;
  RunPendingStarts();
  // Runs before the physics step, so pushes made in FixedUpdate are there for that step.
  RunPhase(fixedList_, &Component::FixedUpdate);
  physics_->Step(Time::fixedDeltaTime);
  Time::deltaTime = frameDelta;
}

void Scene::Frame(float deltaSeconds) {
  // A negative delta becomes 0. The unscaled clock advances by the clamped value too, so a long
  // stall is not fully counted.
  float real = std::clamp(deltaSeconds, 0.0f, Time::maximumDeltaTime);
  ++Time::frameCount;
  Time::unscaledDeltaTime = real;
  Time::realtimeSinceStartup += real;
  Time::deltaTime = real * Time::timeScale;
  Time::time += Time::deltaTime;

  // 1. input
  for (const InputEvent& e : Input::BeginFrame()) {
    if (e.kind == InputEvent::Kind::keyDown || e.kind == InputEvent::Kind::keyUp) {
      // Keys are applied one event at a time, so the UI handles each event with key states as they
      // stood at that moment.
      Input::ApplyKey(e);
    }
    ui_->HandleEvent(e);
  }
  ui_->AfterEvents();

  // 2. fixed steps, only while scaled time advances
  if (Time::timeScale > 0) {
    // With 0.02 s steps, a scaled delta of 0.05 on an empty accumulator gives two steps if the cap
    // allows, leaving 0.01 and a step fraction of 0.5.
    fixedAccumulator_ += Time::deltaTime;
    int steps = 0;
    // A small tolerance keeps 0.02 s steps exact when frame times are sums of float fractions.
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime && steps < Time::maxFixedStepsPerFrame) {
      FixedStep();
      fixedAccumulator_ -= Time::fixedDeltaTime;
      ++steps;
    }
    // A remainder of at most one step is kept even when the cap was reached.
    if (steps == Time::maxFixedStepsPerFrame && fixedAccumulator_ > Time::fixedDeltaTime)
      fixedAccumulator_ = 0;  // too far behind: drop the backlog instead of spiralling
    // The tolerance can leave the accumulator slightly below zero, which the clamp turns into 0.
    // While the time scale is 0 the last fraction stands.
    Time::fixedStepFraction =
        std::clamp(static_cast<float>(fixedAccumulator_ / Time::fixedDeltaTime), 0.0f, 1.0f);
  }

  // 3. Update
  RunPendingStarts();
  RunPhase(updateList_, &Component::Update);

  // 4. delayed calls, routines, delayed destruction that fell due
  scheduler_.RunDue();
  for (size_t i = 0; i < delayedDestroys_.size(); ++i)
    if (delayedDestroys_[i].node && delayedDestroys_[i].due <= Time::time + 1e-6) {
      // This only queues the node; it is destroyed in step 7, so its active components still get
      // LateUpdate this frame.
      Destroy(delayedDestroys_[i].node);
      delayedDestroys_[i].node = nullptr;
    }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.node == nullptr; });

  // 5. animation
  for (size_t i = 0; i < advanced_.size(); ++i)
    if (advanced_[i]) advanced_[i]->Advance(Time::deltaTime, Time::unscaledDeltaTime);
  // Unregistering during the loop only blanks an entry, so the gaps are removed once it has ended.
  std::erase(advanced_, nullptr);

  // 6. LateUpdate
  RunPhase(lateList_, &Component::LateUpdate);

  // 7. destruction
  FlushDestroyQueue();
  // pendingStart_ is absent because RunPendingStarts compacts it itself.
  for (auto* list : {&fixedList_, &updateList_, &lateList_}) std::erase(*list, nullptr);

  // 8. audio and drawing
  audio_->Advance(Time::unscaledDeltaTime);
  if (onRender) onRender();
}

void Scene::FlushDestroyQueue() {
  // Destruction may queue more destruction (OnDestroy of a component); loop until empty.
  while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
    // Taking the queue into a local lets hooks add new requests to the member without disturbing
    // this loop; the outer loop picks them up.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (Component* c : components) {
      if (c->destroyed_) continue;
      Node* owner = c->node_;
      DestroyComponentNow(c);
      auto& list = owner->components_;
      // DestroyComponentNow only runs hooks and cleanup; the component's memory is released here.
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    auto nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    for (Node* n : nodes) DestroyNow(n);
  }
}

// OnDisable runs only if OnEnable's counterpart flag is set, and OnDestroy only after Awake. Calls
// and routines are cancelled after both hooks, so whatever the hooks scheduled goes too.
void Scene::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  scheduler_.CancelInvoke(c);
  scheduler_.StopAllRoutines(c);
  Unregister(c);
}

void Scene::ForgetNode(Node* node) {
  // A node going away takes pending queue entries of its subtree with it.
  for (auto& d : delayedDestroys_)
    if (d.node && d.node->IsDescendantOf(node)) d.node = nullptr;
  // Erasing is fine here because FlushDestroyQueue loops over its own local lists; delayed entries
  // are blanked instead, as Frame walks those by index.
  std::erase_if(destroyNodes_, [&](Node* n) { return n->IsDescendantOf(node); });
  std::erase_if(destroyComponents_, [&](Component* c) { return c->node_->IsDescendantOf(node); });
}

void Scene::DestroyNow(Node* node) {
  if (node->destroyPending_) return;
  // Deactivate first (OnDisable everywhere), then OnDestroy bottom-up, then free.
  node->destroyPending_ = true;
  node->UpdateActiveInHierarchy(false);
  std::function<void(Node*)> destroyComponents = [&](Node* n) {
    // Marks the whole subtree, so a later DestroyNow on a child returns early.
    n->destroyPending_ = true;
    for (auto& child : n->children_) destroyComponents(child.get());
    for (auto& c : n->components_) DestroyComponentNow(c.get());
  };
  destroyComponents(node);
  // Must precede the freeing below, because it queries queued nodes that may belong to this
  // subtree.
  ForgetNode(node);
  if (tearingDown_) return;
  if (node->parent_) {
    node->DetachFromParent();  // the returned owner frees the subtree here
  } else {
    // A node without a parent is looked up among the templates, where erasing its owner frees it.
    std::erase_if(templates_, [&](auto& p) { return p.get() == node; });
  }
}

// Needs a running scene, whereas the Destroy shorthands use the scene of the object itself.
Node* Instantiate(const Node& original, Node* parent) {
  return Scene::Current()->Instantiate(original, parent);
}

void Destroy(Node* node, float delaySeconds) {
  if (node) node->GetScene().Destroy(node, delaySeconds);
}

void Destroy(Component* component) {
  if (component && component->NodePtr()) component->GetScene().Destroy(component);
}

}  // namespace dashra
