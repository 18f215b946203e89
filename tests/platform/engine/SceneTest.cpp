/*
 * Drives a Scene one Frame call at a time and checks which component hooks run, in what order and
 * how often, along with scaled time, deferred destruction, node search, copying and world
 * transforms. Recorder writes hook names to a Log that tests compare whole, and StepCounter counts
 * steps and frames. Time is static state shared by the tests: timeScale is changed only after the
 * Scene is built, and each new Scene is expected to start at scale 1.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {
namespace {

// Records the hooks it receives, in order, into a shared log.
class Recorder : public ComponentOf<Recorder> {
 public:
  // Null until a test sets it; hooks that run before then leave no trace.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  Node* partner = nullptr;  // a reference that copies must re-point
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }
  // Instantiate needs this on the copy: the map turns a pointer to an original node into one to
  // its counterpart.
  void RemapReferences(const CloneMap& map) override { partner = map.Remap(partner); }

 private:
  void Add(const char* what) {
    if (log) log->push_back(tag + what);
  }
};

// Counts fixed steps and frames; overrides only what it needs.
class StepCounter : public ComponentOf<StepCounter> {
 public:
  int fixedSteps = 0, frames = 0;
  void FixedUpdate() override { ++fixedSteps; }
  void Update() override { ++frames; }
};

using Log = std::vector<std::string>;

TEST(SceneTest, FirstFrameRunsHooksInFrameOrder) {
  Log log;  // outlives the scene, whose teardown still logs
  Scene scene;
  Node* n = scene.CreateNode("A");
  auto* r = n->AddComponent<Recorder>();
  r->log = &log;  // Awake and OnEnable ran inside AddComponent, before the log was set
  // 0.02 s is exactly one fixed step, so FixedUpdate runs once, between Start and Update.
  scene.Frame(0.02f);
  EXPECT_EQ(log, (Log{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST(SceneTest, ComponentsRunInCreationOrder) {
  Log log;
  Scene scene;
  for (const char* tag : {"b", "a", "c"}) {
    auto* r = scene.CreateNode(tag)->AddComponent<Recorder>();
    r->log = &log;
    r->tag = tag;
  }
  scene.Frame(0.01f);  // below one fixed step
  // A hook runs on all three components before the next hook begins, and the tags b, a, c show
  // that the order is not alphabetical.
  EXPECT_EQ(log, (Log{"bStart", "aStart", "cStart", "bUpdate", "aUpdate", "cUpdate", "bLateUpdate",
                      "aLateUpdate", "cLateUpdate"}));
}

TEST(SceneTest, FixedStepsFollowAccumulatedScaledTime) {
  struct Case {
    float timeScale;
    std::vector<float> frames;
    int expectedSteps;
  };
  // A 0.05 s frame holds two steps of 0.02 s and leaves 0.01 s, which a further 0.01 s frame
  // completes to a third. At scale 0.5, two 0.04 s frames give 0.04 s of scaled time, hence two
  // steps.
  const Case cases[] = {
      {1, {0.02f}, 1},
      {1, {0.01f, 0.01f}, 1},  // accumulates across frames
      {1, {0.05f}, 2},         // remainder 0.01 carried
      {1, {0.05f, 0.01f}, 3},
      {1, {1.0f}, 5},  // clamped to 0.1 s, at most 5 steps
      {0.5f, {0.04f, 0.04f}, 2},
      {0, {0.1f, 0.1f, 0.1f}, 0},  // paused: no fixed step at all
      {1, {1.0f / 60, 1.0f / 60, 1.0f / 60}, 2},
  };
  for (const Case& c : cases) {
    Scene scene;
    Time::timeScale = c.timeScale;
    auto* counter = scene.CreateNode("C")->AddComponent<StepCounter>();
    for (float f : c.frames) scene.Frame(f);
    EXPECT_EQ(counter->fixedSteps, c.expectedSteps)
        << "time scale " << c.timeScale << ", " << c.frames.size() << " frames";
    // Update runs once per frame whatever the number of fixed steps, even when paused.
    EXPECT_EQ(counter->frames, static_cast<int>(c.frames.size()));
  }
}

TEST(SceneTest, TimeScaleZeroFreezesScaledTimeButNotRealTime) {
  Scene scene;
  Time::timeScale = 0;
  scene.Frame(0.05f);
  EXPECT_EQ(Time::time, 0.0);
  EXPECT_EQ(Time::deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(Time::realtimeSinceStartup), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.05f);
  EXPECT_EQ(Time::frameCount, 1);
}

TEST(SceneTest, DeactivationRunsOnDisableAndReactivationOnEnableOnly) {
  Log log;
  Scene scene;
  Node* parent = scene.CreateNode("P");
  Node* child = scene.CreateNode("C", parent);
  auto* r = child->AddComponent<Recorder>();
  r->log = &log;
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  scene.Frame(0.02f);  // nothing runs while inactive
  parent->SetActive(true);
  scene.Frame(0.02f);
  // Start had not run before the parent was switched off, so it is still due on the first active
  // frame; Awake is not repeated.
  EXPECT_EQ(log, (Log{"OnDisable", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST(SceneTest, ADisabledComponentStartsOnceEnabledFramesLater) {
  Log log;
  Scene scene;
  auto* r = scene.CreateNode("N")->AddComponent<Recorder>();
  r->log = &log;
  r->SetEnabled(false);
  scene.Frame(0.02f);
  scene.Frame(0.02f);
  EXPECT_EQ(log, (Log{"OnDisable"}));
  r->SetEnabled(true);
  scene.Frame(0.02f);
  // The two frames spent disabled are not made up for: FixedUpdate appears once, for the last
  // frame alone.
  EXPECT_EQ(log, (Log{"OnDisable", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST(SceneTest, ComponentOnInactiveNodeAwakesWhenActivated) {
  Log log;
  Scene scene;
  Node* n = scene.CreateNode("N");
  n->SetActive(false);
  auto* r = n->AddComponent<Recorder>();
  // Set in time to record Awake, which an inactive node holds back until SetActive(true).
  r->log = &log;
  scene.Frame(0.02f);
  EXPECT_TRUE(log.empty());
  n->SetActive(true);
  // Activation runs both hooks at once; Start is absent because no Frame follows.
  EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
}

TEST(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
  Log log;
  Scene scene;
  Node* doomed = scene.CreateNode("Doomed");
  auto* r = doomed->AddComponent<Recorder>();
  r->log = &log;
  r->tag = "d";
  // A component that destroys the node during Update still sees it alive until the frame ends.
  struct Killer : ComponentOf<Killer> {
    Node* target = nullptr;
    Log* log = nullptr;
    void Update() override {
      Destroy(target);
      log->push_back(std::string("killer sees ") + (target->IsDestroyed() ? "destroyed" : "alive"));
    }
  };
  // Created after Doomed, so its Update runs second and "dUpdate" is logged before the node is
  // marked for destruction.
  auto* k = scene.CreateNode("Killer")->AddComponent<Killer>();
  k->target = doomed;
  k->log = &log;
  scene.Frame(0.01f);
  EXPECT_EQ(log, (Log{"dStart", "dUpdate", "killer sees alive", "dLateUpdate", "dOnDisable", "dOnDestroy"}));
  EXPECT_EQ(scene.Root().Find("Doomed"), nullptr);
  // The target pointer now refers to a destroyed node, so Killer must be off before the next frame
  // or its Update would use it again.
  k->SetEnabled(false);
  scene.Frame(0.01f);
}

TEST(SceneTest, DelayedDestroyWaitsForScaledTime) {
  Scene scene;
  Node* n = scene.CreateNode("Effect");
  Destroy(n, 0.5f);
  // 29 frames of 1/60 s make about 0.483 s, just short of the delay.
  for (int i = 0; i < 29; ++i) scene.Frame(1.0f / 60);
  EXPECT_NE(scene.Root().Find("Effect"), nullptr);
  Time::timeScale = 0;  // paused: the delay stands still
  for (int i = 0; i < 10; ++i) scene.Frame(1.0f / 60);
  EXPECT_NE(scene.Root().Find("Effect"), nullptr);
  Time::timeScale = 1;
  // Two frames reach 31/60 s, about 0.517 s; one would land on 0.5 s itself, where float rounding
  // could decide the outcome.
  scene.Frame(1.0f / 60);
  scene.Frame(1.0f / 60);
  EXPECT_EQ(scene.Root().Find("Effect"), nullptr);
}

TEST(SceneTest, FindSearchesDepthFirstInChildOrder) {
  Scene scene;
  Node* root = scene.CreateNode("Root");
  Node* a = scene.CreateNode("A", root);
  Node* deepTarget = scene.CreateNode("Target", scene.CreateNode("A1", a));
  Node* b = scene.CreateNode("B", root);
  scene.CreateNode("Target", b);
  EXPECT_EQ(root->Find("Target"), deepTarget);  // inside A before B's direct child
  Node* shallow = scene.CreateNode("Target", root);
  // Left in last place, this node would lose to the Target under A; index 0 puts it ahead of A.
  shallow->SetSiblingIndex(0);
  EXPECT_EQ(root->Find("Target"), shallow);
  EXPECT_EQ(root->Find("Missing"), nullptr);
  EXPECT_EQ(deepTarget->Find("Target"), nullptr);  // only descendants, not itself
}

TEST(SceneTest, InstantiateMakesADeepCopyWithReferencesInsideTheCopy) {
  Log log;
  Scene scene;
  Node* original = scene.CreateTemplateNode("Train");
  Node* front = scene.CreateNode("Front", original);
  front->localPosition = {0, 1, 2};
  auto* r = original->AddComponent<Recorder>();
  r->partner = front;
  r->log = &log;
  EXPECT_TRUE(log.empty());  // templates never run

  Node* copy = scene.Instantiate(*original, nullptr);
  auto* rc = copy->GetComponent<Recorder>();
  ASSERT_NE(rc, nullptr);
  EXPECT_NE(rc, r);
  EXPECT_EQ(rc->partner, copy->FindChild("Front"));
  EXPECT_NE(rc->partner, front);
  EXPECT_EQ(rc->partner->localPosition, (Vector3{0, 1, 2}));
  // The copy took over the log pointer, so the hooks that Instantiate runs on it are recorded
  // here; Start waits for a frame.
  EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
  copy->FindChild("Front")->localPosition.x = 5;
  EXPECT_EQ(front->localPosition.x, 0);
}

TEST(SceneTest, WorldTransformsComposeThroughParents) {
  Scene scene;
  Node* parent = scene.CreateNode("P");
  parent->localPosition = {10, 0, 0};
  parent->localScale = {2, 2, 2};
  parent->SetLocalEulerAngles({0, 90, 0});
  Node* child = scene.CreateNode("C", parent);
  child->localPosition = {0, 0, 1};
  Vector3 w = child->Position();
  // Parent scale turns the child's (0, 0, 1) into (0, 0, 2), the 90 degree turn about y takes that
  // to (2, 0, 0), and the parent's offset of 10 gives 12.
  EXPECT_NEAR(w.x, 12, 1e-4);
  EXPECT_NEAR(w.y, 0, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  // The inverse path: world height 4 divided by the parent's scale of 2 gives local height 2.
  child->SetPosition({10, 4, 0});
  EXPECT_NEAR(child->localPosition.y, 2, 1e-4);
  Node* other = scene.CreateNode("O");
  // Passing true keeps the world position and scale, so the local values are recomputed for the
  // new parent.
  child->SetParent(other, true);
  EXPECT_NEAR(child->Position().y, 4, 1e-4);
  EXPECT_NEAR(child->LossyScale().x, 2, 1e-4);
}

}  // namespace
}  // namespace dashra
