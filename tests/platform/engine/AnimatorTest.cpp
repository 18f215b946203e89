/*
 * Steps real scenes frame by frame and checks which state, events or pose the animation code has
 * reached after a counted amount of time. The animator tests share a fixture: one box node with a
 * four-state controller, and a list that receives each event as "State:Event". Setting a trigger
 * only leaves it pending; the next frame consumes it, so a test sets triggers first and runs
 * frames after. The clip tests build their own scene and play clips directly, without a
 * controller.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animation.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {
namespace {

// The pop-up box machine: hidden idle, "TriOpen" -> Open (0.3 s) -> Shown, "TriClose" -> Close
// (0.25 s) whose end hides the box.
AnimatorControllerPtr BoxController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Box";
  c->defaultState = "Idle";
  // Open's event lies inside the state, while Close's lies exactly at its length of 0.25 s, so it
  // has to fire on the very frame that ends the state.
  c->states = {{"Idle", 0, false, nullptr, {}},
               {"Open", 0.3f, false, nullptr, {{0.1f, "Opening"}}},
               {"Shown", 0, false, nullptr, {}},
               {"Close", 0.25f, false, nullptr, {{0.25f, "Hide"}}}};
  // Each entry is from, trigger, to. "*" matches whichever state is current, and an empty trigger
  // means the move happens when the state's length has run out.
  c->transitions = {{"*", "TriOpen", "Open"}, {"Open", "", "Shown"}, {"*", "TriClose", "Close"}};
  return c;
}

struct Fixture {
  Scene scene;
  // Members initialise in declaration order, and each of these uses the one before it, so scene,
  // box and animator must stay in this order.
  Node* box = scene.CreateNode("Box");
  Animator* animator = box->AddComponent<Animator>();
  std::vector<std::string> events;
  Fixture() {
    animator->controller = BoxController();
    animator->OnEnable();  // the controller was set after the animator became active
    // The listener captures this, so a Fixture must not be copied or moved once built.
    animator->AddEventListener(
        [this](const std::string& e, const std::string& s) { events.push_back(s + ":" + e); });
  }
  void Run(int frames, float dt = 0.05f) {
    for (int i = 0; i < frames; ++i) scene.Frame(dt);
  }
};

TEST(AnimatorTest, TriggersMoveBetweenStatesAndEndOfStateTransitionsFollow) {
  Fixture f;
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
  f.animator->SetTrigger("TriOpen");
  f.Run(1);
  EXPECT_EQ(f.animator->CurrentStateName(), "Open");
  EXPECT_FALSE(f.animator->IsTriggerSet("TriOpen"));  // consumed
  // With the first frame this makes 7 x 0.05 = 0.35 s, clearly past the 0.3 s of Open, so rounding
  // cannot hold the state back.
  f.Run(6);                                           // 0.3 s of Open
  EXPECT_EQ(f.animator->CurrentStateName(), "Shown");
  EXPECT_EQ(f.events, (std::vector<std::string>{"Open:Opening"}));
}

TEST(AnimatorTest, TheHideEventAtTheEndOfCloseHidesTheNode) {
  Fixture f;
  f.animator->SetTrigger("TriOpen");
  // 0.5 s is enough to finish Open, so the close starts from Shown.
  f.Run(10);
  f.animator->SetTrigger("TriClose");
  f.Run(1);
  EXPECT_EQ(f.animator->CurrentStateName(), "Close");  // 0.05 s into it already
  f.Run(3);
  EXPECT_TRUE(f.box->ActiveSelf());
  f.Run(1);  // 0.25 s: the end of the state
  EXPECT_FALSE(f.box->ActiveSelf());
}

TEST(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  Fixture f;
  f.animator->SetTrigger("TriOpen");
  f.animator->ResetTrigger("TriOpen");
  f.Run(2);
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
}

TEST(AnimatorTest, ShowingTheNodeAgainRestartsInTheDefaultState) {
  Fixture f;
  f.animator->SetTrigger("TriOpen");
  f.Run(10);
  f.box->SetActive(false);
  f.box->SetActive(true);
  // No frame runs after the node is shown again: the reset comes from the activation itself, not
  // from the next update.
  EXPECT_EQ(f.animator->CurrentStateName(), "Idle");
}

TEST(AnimatorTest, RealTimeModeAdvancesWhilePaused) {
  Fixture scaled;
  Fixture real;
  real.animator->updateRealTime = true;
  Time::timeScale = 0;
  for (Fixture* f : {&scaled, &real}) f->animator->SetTrigger("TriOpen");
  // Both scenes share the clock; run each for 0.5 s of real time.
  scaled.Run(10);
  real.Run(10);
  // A frame of zero scaled time still consumes the trigger and enters Open; only the time within
  // the state stands still.
  EXPECT_EQ(scaled.animator->CurrentStateName(), "Open");
  EXPECT_NEAR(scaled.animator->StateTime(), 0, 1e-6);
  EXPECT_EQ(real.animator->CurrentStateName(), "Shown");
}

TEST(AnimationTest, AClipPlayedOnceStopsAtItsEndAndHoldsTheLastPose) {
  Scene scene;
  Node* hero = scene.CreateNode("Hero");
  Node* arm = scene.CreateNode("Arm", hero);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "wave";
  clip->length = 1.0f;
  clip->tracks = {{"Arm", {{0, Quaternion::Identity()}, {1, Quaternion::Euler(0, 0, 90)}}, {}, {}, {}}};
  auto* animation = hero->AddComponent<Animation>();
  // The state is fetched and set up before Play, so Play must keep the speed and wrap mode given
  // here.
  AnimationState& state = animation->State(clip);
  state.speed = 2;
  state.wrapMode = WrapMode::once;
  animation->Play(clip);
  EXPECT_TRUE(animation->IsPlaying(clip));
  scene.Frame(0.25f);  // clamped frame 0.1 s, x2 speed
  // 0.1 s at double speed is 0.2 s into a 1 s turn of 90 degrees, which gives 18.
  EXPECT_NEAR(arm->LocalEulerAngles().z, 18, 0.5);
  // Five more frames add 1.0 s of clip time, 1.2 s in all, so the clip runs past its end and
  // stops.
  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_NEAR(arm->LocalEulerAngles().z, 90, 0.5);
}

TEST(AnimationTest, LoopingClipsWrapAndPlayingAnotherStopsTheFirst) {
  Scene scene;
  Node* hero = scene.CreateNode("Hero");
  auto run = std::make_shared<AnimationClip>(AnimationClip{"run", 0.5f, WrapMode::loop, {}});
  auto jump = std::make_shared<AnimationClip>(AnimationClip{"jump", 0.5f, WrapMode::once, {}});
  auto* animation = hero->AddComponent<Animation>();
  animation->Play(run);
  // 1.2 s is more than two rounds of the 0.5 s clip, so a clip that did not wrap would have
  // stopped by now.
  for (int i = 0; i < 12; ++i) scene.Frame(0.1f);
  EXPECT_TRUE(animation->IsPlaying(run));
  animation->Play(jump);
  EXPECT_FALSE(animation->IsPlaying(run));
  EXPECT_TRUE(animation->IsPlaying(jump));
}

}  // namespace
}  // namespace dashra

namespace dashra {
namespace {

TEST(AnimatorTest, CopiesStartWithoutTheOriginalsListeners) {
  Fixture f;
  Node* copy = f.scene.Instantiate(*f.box, nullptr);
  Animator* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->controller, f.animator->controller);
  copied->SetTrigger("TriOpen");
  // 4 x 0.05 = 0.2 s lies after the event at 0.1 s and before Open ends at 0.3 s.
  f.Run(4);  // the copy passes its "Opening" event; the original's listener must not hear it
  EXPECT_EQ(copied->CurrentStateName(), "Open");
  EXPECT_TRUE(f.events.empty());
}

}  // namespace
}  // namespace dashra
