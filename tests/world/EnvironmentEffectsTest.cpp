/*
 * Runs the small self-removing and self-hiding components in a bare scene and counts frames until
 * they act. Most objects are built inactive, configured and then activated, so the components
 * start with their final fields. Time moves in whole frames or fixed steps, which lets the
 * expected frame be worked out from start time plus lifetime. Sounds go through a pool of four
 * voices shared through Modules, so the tests silence the pool before they look for a new sound.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Modules.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Scene.hpp"
#include "world/AutoDisableMe.hpp"
#include "world/DestroyParticle.hpp"
#include "world/DisableMe.hpp"
#include "world/RunEffectPanel.hpp"

namespace dashra {
namespace {

// 1/16 s frames: the creation frame starts the effect at 1/16 s, and due times are exact.
constexpr float kFrame = 1.0f / 16;

// Each call makes a new clip, and comparing two ClipRefs compares pointers, so clips match only if
// they are the same object, whatever their names.
ClipRef Clip(const char* name) {
  return std::make_shared<AudioClip>(AudioClip{name, 1000, std::vector<float>(500, 0.1f)});
}

class EnvironmentEffectsTest : public testing::Test {
 protected:
  void SetUp() override {
    Modules::ResetToDefaults();
    for (int i = 0; i < 4; ++i) pool.push_back(scene.CreateNode("Voice")->AddComponent<AudioSource>());
    Modules::audioSource = pool;
  }
  void TearDown() override { Modules::ResetToDefaults(); }

  // An effect object built hidden, configured, then shown (as a copy from a template would be).
  Node* Effect(const char* name) {
    Node* n = scene.CreateNode(name);
    // Set inactive before components are added, so none of them starts on default values.
    n->SetActive(false);
    return n;
  }
  // The frame (counted from 1) at the end of which the node named `name` is gone; 0 if it stays
  // through `frames` frames.
  int FrameGone(const char* name, int frames) {
    // The search is by name from the root, so another node with the same name would make the
    // effect seem to stay. Callers remove leftovers before they reuse a name.
    for (int f = 1; f <= frames; ++f) {
      scene.Frame(kFrame);
      if (!scene.Root().Find(name)) return f;
    }
    return 0;
  }
  const AudioSource* Playing() const {
    // Returns the first playing voice in pool order, so it identifies a sound only when the others
    // are silent.
    for (AudioSource* s : pool)
      if (s->IsPlaying()) return s;
    return nullptr;
  }

  Scene scene;
  std::vector<AudioSource*> pool;
};

TEST_F(EnvironmentEffectsTest, DestroyParticleGoesAfterItsEffectPlusTimeMore) {
  struct Case {
    float timeMore;
    float effectDuration;  // < 0: no particle effect on the object
    int frameGone;         // 0: stays
  };
  // Started at 1/16 s, so due at 1/16 s + lifetime: the frame whose end reaches that time.
  for (Case c : {Case{0.5f, -1, 9}, Case{0.25f, 0.5f, 13}, Case{0, -1, 1}, Case{0, 1, 17}, Case{-1, 0.5f, 0},
                 Case{-0.01f, -1, 0}}) {
    Node* n = Effect("Burst");
    // A negative duration leaves the component out altogether, which is a different case from an
    // effect of length 0.
    if (c.effectDuration >= 0) n->AddComponent<ParticleSystem>()->duration = c.effectDuration;
    n->AddComponent<DestroyParticle>()->timeMore = c.timeMore;
    n->SetActive(true);
    EXPECT_EQ(FrameGone("Burst", 40), c.frameGone)
        << "timeMore " << c.timeMore << ", effect " << c.effectDuration;
    // The cases that stay leave their node behind, and the next case would find it under the same
    // name.
    if (Node* left = scene.Root().Find("Burst")) scene.DestroyImmediate(left);
  }
}

TEST_F(EnvironmentEffectsTest, DestroyParticlePlaysItsSoundOnceAsACoinSoundOnlyForEatCoin) {
  struct Case {
    const char* clip;
    float pitch;
  };
  for (Case c : {Case{"EatCoin", Modules::minPitchCoin}, Case{"EatKey", 1}}) {
    // Silences the previous case's sound, so Playing can return only a voice started by this one.
    for (AudioSource* s : pool) s->Stop();
    Modules::oldTimePlayCoin = -1;
    Node* n = Effect("Sparkle");
    auto* effect = n->AddComponent<DestroyParticle>();
    effect->sound = Clip(c.clip);
    effect->timeMore = -1;  // stays: the sound still plays
    n->SetActive(true);
    scene.Frame(kFrame);
    const AudioSource* voice = Playing();
    ASSERT_NE(voice, nullptr) << c.clip;
    EXPECT_EQ(voice->clip, effect->sound) << c.clip;
    EXPECT_FLOAT_EQ(voice->pitch, c.pitch) << c.clip;
    scene.Frame(kFrame);
    int playing = 0;
    // Counts over the whole pool, since a second start could land on another voice and leave the
    // first one looking right.
    for (AudioSource* s : pool) playing += s->IsPlaying();
    EXPECT_EQ(playing, 1) << "played once, " << c.clip;
    EXPECT_NE(scene.Root().Find("Sparkle"), nullptr);
    scene.DestroyImmediate(n);
  }
}

TEST_F(EnvironmentEffectsTest, DestroyParticleDrawsItsSoundFromTheListAndIsSilentWithout) {
  std::vector<ClipRef> list{Clip("A"), Clip("B"), Clip("C")};
  std::vector<int> drawn(3, 0);
  for (int i = 0; i < 30; ++i) {
    for (AudioSource* s : pool) s->Stop();
    Node* n = Effect("Hit");
    auto* effect = n->AddComponent<DestroyParticle>();
    // A filled list takes precedence over the single sound. This clip matches no list entry, so
    // playing it even once would bring the total below 30.
    effect->sound = Clip("Ignored");
    effect->listSound = list;
    n->SetActive(true);
    scene.Frame(kFrame);  // started and gone at the end of this frame (no effect, timeMore 0)
    // The voice belongs to the pool and not to the effect, so the sound goes on after the object
    // has gone.
    const AudioSource* voice = Playing();
    ASSERT_NE(voice, nullptr);
    for (int k = 0; k < 3; ++k) drawn[k] += voice->clip == list[k];
    EXPECT_EQ(scene.Root().Find("Hit"), nullptr);
  }
  EXPECT_EQ(drawn[0] + drawn[1] + drawn[2], 30);
  // If the draws are even, thirty of them miss one of the three clips about once in 60,000 runs,
  // so a failure here points to the draw and not to luck.
  for (int k = 0; k < 3; ++k) EXPECT_GT(drawn[k], 0) << k;

  for (AudioSource* s : pool) s->Stop();
  Node* quiet = Effect("Quiet");
  quiet->AddComponent<DestroyParticle>();
  quiet->SetActive(true);
  scene.Frame(kFrame);
  EXPECT_EQ(Playing(), nullptr);
}

// A small panel animation shared by several tests. TriOpen and TriClose work from any state, and
// Open moves on to Shown by itself after its half second. Shown fires DisableObjects 0.25 s after
// it is entered, though its own length is 0.
AnimatorControllerPtr PanelController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Panel";
  c->defaultState = "Idle";
  c->states = {{"Idle", 0, false, nullptr, {}},
               {"Open", 0.5f, false, nullptr, {}},
               {"Shown", 0, false, nullptr, {{0.25f, "DisableObjects"}}},
               {"Close", 0.3f, false, nullptr, {}}};
  c->transitions = {{"*", "TriOpen", "Open"}, {"Open", "", "Shown"}, {"*", "TriClose", "Close"}};
  return c;
}

TEST_F(EnvironmentEffectsTest, RunEffectPanelOpensAndGoesAfterTimeRun) {
  Node* panel = Effect("Transition");
  auto* run = panel->AddComponent<RunEffectPanel>();  // before its animator: the trigger still holds
  panel->AddComponent<Animator>()->controller = PanelController();
  panel->SetActive(true);
  scene.Frame(kFrame);
  EXPECT_EQ(panel->GetComponent<Animator>()->CurrentStateName(), "Open");
  // Closing changes only the animation; the time at which the panel goes stays as set at its
  // start.
  run->CallClose();
  scene.Frame(kFrame);
  EXPECT_EQ(panel->GetComponent<Animator>()->CurrentStateName(), "Close");
  // Started at 1/16 s: due at 1.1625 s, reached at the end of frame 19.
  EXPECT_EQ(FrameGone("Transition", 40) + 2, 19);
}

TEST_F(EnvironmentEffectsTest, RunEffectPanelThatDoesNotStartOpenStays) {
  Node* panel = Effect("Loading");
  panel->AddComponent<Animator>()->controller = PanelController();
  panel->AddComponent<RunEffectPanel>()->startOpen = false;
  panel->SetActive(true);
  // Forty frames are 2.5 s, well past the 1.1 s after which an opened panel goes, so neither the
  // timer nor the opening animation has started.
  EXPECT_EQ(FrameGone("Loading", 40), 0);
  EXPECT_EQ(panel->GetComponent<Animator>()->CurrentStateName(), "Idle");
  panel->GetComponent<RunEffectPanel>()->CallClose();
  scene.Frame(kFrame);
  EXPECT_EQ(panel->GetComponent<Animator>()->CurrentStateName(), "Close");

  Node* bare = Effect("Bare");  // no animator: only the timer
  bare->AddComponent<RunEffectPanel>()->timeRun = 0.25f;
  bare->SetActive(true);
  // 0.0625 s for the start plus 0.25 s is 0.3125 s, the end of frame 5.
  EXPECT_EQ(FrameGone("Bare", 40), 5);
}

TEST_F(EnvironmentEffectsTest, AutoDisableMeHidesItsObjectOnceThePictureArrives) {
  Node* avatar = scene.CreateNode("Avatar");
  auto* image = avatar->AddComponent<Image>();
  auto* raw = avatar->AddComponent<RawImage>();
  struct Case {
    const char* what;
    Graphic* check;
    std::function<void()> arrive;
  };
  for (const Case& c : {Case{"image", image, [&] { image->sprite = "heart"; }},
                        Case{"raw image", raw, [&] { raw->texture = std::make_shared<Texture>(); }}}) {
    // Both pictures are emptied for each case, so the one that arrived in the first cannot hide
    // the second spinner.
    image->sprite.clear();
    raw->texture.reset();
    Node* spinner = scene.CreateNode("Spinner");
    spinner->AddComponent<AutoDisableMe>()->imageCheck = c.check;
    // Several steps with no picture show that the spinner waits; after the arrival a single step
    // has to be enough.
    for (int i = 0; i < 5; ++i) scene.FixedStep();
    EXPECT_TRUE(spinner->ActiveSelf()) << c.what;
    c.arrive();
    scene.FixedStep();
    EXPECT_FALSE(spinner->ActiveSelf()) << c.what;
    scene.DestroyImmediate(spinner);
  }

  Node* orphan = scene.CreateNode("NoPicture");  // nothing to watch: stays
  orphan->AddComponent<AutoDisableMe>();
  scene.FixedStep();
  EXPECT_TRUE(orphan->ActiveSelf());
}

TEST_F(EnvironmentEffectsTest, AutoDisableMeTakesThePictureFromTheNamedNode) {
  Node* spinner = Effect("Spinner");
  Node* picture = scene.CreateNode("Picture", spinner);
  auto* image = picture->AddComponent<Image>();
  spinner->AddComponent<AutoDisableMe>()->imageCheckNode = picture;
  spinner->SetActive(true);
  // The Image is looked up from the node during activation, before any step has run.
  EXPECT_EQ(spinner->GetComponent<AutoDisableMe>()->imageCheck, image);
  image->sprite = "flag_EN";
  scene.FixedStep();
  EXPECT_FALSE(spinner->ActiveSelf());
}

TEST_F(EnvironmentEffectsTest, DisableMeHidesItsObjectOnItsAnimationEvent) {
  Node* box = Effect("Box");
  auto* animator = box->AddComponent<Animator>();
  animator->controller = PanelController();
  box->AddComponent<DisableMe>();
  box->SetActive(true);
  animator->SetTrigger("TriOpen");
  // "Open" lasts 8 frames (0.5 s); the event comes 0.25 s (4 frames) into "Shown".
  for (int i = 0; i < 11; ++i) scene.Frame(kFrame);
  EXPECT_TRUE(box->ActiveSelf());
  scene.Frame(kFrame);
  EXPECT_FALSE(box->ActiveSelf());

  box->SetActive(true);
  // A direct call hides the object at once, with no frame in between.
  box->GetComponent<DisableMe>()->DisableObjects();
  EXPECT_FALSE(box->ActiveSelf());

  // Once the component is gone its animator's events hide nothing.
  box->SetActive(true);
  scene.Destroy(box->GetComponent<DisableMe>());
  // Destroy takes effect during a frame, so one has to pass before the event is played again.
  scene.Frame(kFrame);
  animator->Play("Shown");
  // The event is due after 4 frames, so 6 go past it, and an object still active shows that
  // nothing answered.
  for (int i = 0; i < 6; ++i) scene.Frame(kFrame);
  EXPECT_TRUE(box->ActiveSelf());
}

}  // namespace
}  // namespace dashra
