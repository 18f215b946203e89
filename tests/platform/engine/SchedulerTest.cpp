/*
 * Checks delayed calls and coroutine routines by stepping a Scene through fixed frames and reading
 * what an Owner component wrote to its log. Callbacks and routine bodies append strings to that
 * log, so its content and order show what ran and when. Time moves just when a test calls Frame,
 * directly or through RunFrames, which makes due times exact sums of the frame lengths. The paused
 * cases set the static Time::timeScale, which the scene's scaled waits follow.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {
namespace {

class Owner : public ComponentOf<Owner> {
 public:
  std::vector<std::string> log;
  Routine Blink() {
    // Has no end condition, so the routine lives until something stops it. The number in the entry
    // tells how many waits have passed.
    for (int i = 0;; ++i) {
      log.push_back("blink" + std::to_string(i));
      co_await WaitSeconds(0.5f);
    }
  }
  Routine CountReal() {
    co_await WaitRealSeconds(0.2f);
    log.push_back("real");
  }
  Routine WaitFlag() {
    // The predicate reads the member through this, so a test can flip flag between two frames and
    // see the routine go on in the next one.
    co_await Until([this] { return flag; });
    log.push_back("flag");
    co_await NextFrame();
    log.push_back("next");
  }
  Routine StopsItself() {
    log.push_back("before");
    // Called from inside the routine it stops. The body still runs on to its next co_await, so the
    // coroutine's frame has to stay valid until then, and the wait after it must not resume.
    StopAllRoutines();
    co_await NextFrame();
    log.push_back("never");
  }
  bool flag = false;
};

void RunFrames(Scene& scene, int n, float dt = 0.1f) {
  for (int i = 0; i < n; ++i) scene.Frame(dt);
}

TEST(SchedulerTest, DelayedCallsRunOnceWhenDue) {
  Scene scene;
  auto* o = scene.CreateNode("O")->AddComponent<Owner>();
  // Due at 0.25 with frames of 0.1: still pending at 0.2 after two frames, run at 0.3 in the
  // third.
  o->Invoke("Later", 0.25f, [o] { o->log.push_back("later"); });
  RunFrames(scene, 2);
  EXPECT_TRUE(o->log.empty());
  EXPECT_TRUE(o->IsInvoking("Later"));
  RunFrames(scene, 1);
  EXPECT_EQ(o->log, (std::vector<std::string>{"later"}));
  EXPECT_FALSE(o->IsInvoking("Later"));
  RunFrames(scene, 5);
  EXPECT_EQ(o->log.size(), 1u);
}

TEST(SchedulerTest, CancelByNameLeavesOtherNames) {
  Scene scene;
  auto* o = scene.CreateNode("O")->AddComponent<Owner>();
  o->Invoke("A", 0.1f, [o] { o->log.push_back("A"); });
  o->Invoke("B", 0.1f, [o] { o->log.push_back("B"); });
  o->Invoke("A", 0.2f, [o] { o->log.push_back("A2"); });
  o->CancelInvoke("A");
  // Runs to 0.3, past both due times of A, so a missing "A2" means cancelled and not merely early.
  RunFrames(scene, 3);
  EXPECT_EQ(o->log, (std::vector<std::string>{"B"}));
}

TEST(SchedulerTest, CancelAllOfOneOwnerOnly) {
  Scene scene;
  auto* a = scene.CreateNode("A")->AddComponent<Owner>();
  auto* b = scene.CreateNode("B")->AddComponent<Owner>();
  a->Invoke("X", 0.1f, [a] { a->log.push_back("X"); });
  b->Invoke("X", 0.1f, [b] { b->log.push_back("X"); });
  // Both owners use the name X, so matching by name without the owner would silence b too.
  a->CancelInvoke();
  RunFrames(scene, 2);
  EXPECT_TRUE(a->log.empty());
  EXPECT_EQ(b->log.size(), 1u);
}

TEST(SchedulerTest, RepeatingCallsKeepTheirPeriodAndRunOnInactiveOwners) {
  Scene scene;
  Node* n = scene.CreateNode("O");
  auto* o = n->AddComponent<Owner>();
  o->InvokeRepeating("Tick", 0.2f, 0.3f, [o] { o->log.push_back("tick"); });
  n->SetActive(false);   // delayed calls do not care
  RunFrames(scene, 8);   // t = 0.8: ticks at 0.2, 0.5, 0.8
  EXPECT_EQ(o->log.size(), 3u);
  o->CancelInvoke("Tick");
  // Uncancelled, this stretch from 0.8 to 1.6 would add ticks at 1.1 and 1.4.
  RunFrames(scene, 8);
  EXPECT_EQ(o->log.size(), 3u);
}

TEST(SchedulerTest, DelayedCallsStandStillWhilePaused) {
  Scene scene;
  auto* o = scene.CreateNode("O")->AddComponent<Owner>();
  o->Invoke("Later", 0.15f, [o] { o->log.push_back("later"); });
  scene.Frame(0.1f);
  Time::timeScale = 0;
  RunFrames(scene, 10);
  EXPECT_TRUE(o->log.empty());
  Time::timeScale = 1;
  scene.Frame(0.1f);
  EXPECT_EQ(o->log.size(), 1u);
}

TEST(SchedulerTest, RoutineRunsToItsFirstWaitAtOnceThenFollowsScaledTime) {
  Scene scene;
  auto* o = scene.CreateNode("O")->AddComponent<Owner>();
  o->StartRoutine(o->Blink());
  EXPECT_EQ(o->log, (std::vector<std::string>{"blink0"}));
  RunFrames(scene, 4);
  EXPECT_EQ(o->log.size(), 1u);
  RunFrames(scene, 1);  // t = 0.5
  EXPECT_EQ(o->log.size(), 2u);
}

TEST(SchedulerTest, RoutinesStopWhenTheOwnerIsDeactivatedOrDestroyed) {
  Scene scene;
  Node* n = scene.CreateNode("O");
  auto* o = n->AddComponent<Owner>();
  o->StartRoutine(o->Blink());
  n->SetActive(false);
  EXPECT_EQ(scene.GetScheduler().RoutineCount(o), 0u);
  n->SetActive(true);
  // Two seconds would give a surviving routine four more entries at its 0.5 period.
  RunFrames(scene, 20);
  EXPECT_EQ(o->log.size(), 1u);  // not resumed by reactivation

  o->StartRoutine(o->Blink());
  EXPECT_EQ(scene.GetScheduler().RoutineCount(o), 1u);
  Destroy(n);
  scene.Frame(0.1f);
  EXPECT_EQ(scene.Root().Find("O"), nullptr);
  // One second is longer than the 0.5 wait, so a leftover routine would be due here and write to
  // the freed log.
  scene.Frame(1.0f);  // the destroyed owner's routine must not run (ASan would catch it)
}

TEST(SchedulerTest, RoutineCannotStartOnAnInactiveOwner) {
  Scene scene;
  Node* n = scene.CreateNode("O");
  auto* o = n->AddComponent<Owner>();
  n->SetActive(false);
  // Blink() itself creates the coroutine before StartRoutine can refuse it. An empty log therefore
  // also shows that creating a routine runs none of its body.
  o->StartRoutine(o->Blink());
  EXPECT_TRUE(o->log.empty());
}

TEST(SchedulerTest, RealTimeWaitsRunWhilePausedAndUntilWaitsForItsCondition) {
  Scene scene;
  auto* o = scene.CreateNode("O")->AddComponent<Owner>();
  Time::timeScale = 0;
  o->StartRoutine(o->CountReal());
  o->StartRoutine(o->WaitFlag());
  RunFrames(scene, 2);
  EXPECT_EQ(o->log, (std::vector<std::string>{"real"}));
  o->flag = true;
  // Until passes in this frame, and the NextFrame behind it holds "next" back for one more.
  scene.Frame(0.1f);
  EXPECT_EQ(o->log, (std::vector<std::string>{"real", "flag"}));
  scene.Frame(0.1f);
  EXPECT_EQ(o->log, (std::vector<std::string>{"real", "flag", "next"}));
}

TEST(SchedulerTest, ARoutineMayStopItself) {
  Scene scene;
  auto* o = scene.CreateNode("O")->AddComponent<Owner>();
  o->StartRoutine(o->StopsItself());
  RunFrames(scene, 3);
  EXPECT_EQ(o->log, (std::vector<std::string>{"before"}));
  EXPECT_EQ(scene.GetScheduler().RoutineCount(o), 0u);
}

}  // namespace
}  // namespace dashra
