/*
 * Checks the helpers of Modules one by one: timing and number parsing, power-up durations, sound
 * playback, models worn by the hero, renderer switching, the hoverbike lock and the reset of a
 * run. Modules keeps its state in static members, so a test sets the members a helper reads, calls
 * it, and then looks at those members or at the nodes of a small scene built for the purpose.
 * Sounds and removed nodes depend on the scene's clock, so such tests advance frames between the
 * call and the check.
 */
#include <gtest/gtest.h>

#include "core/ItemAddHero.hpp"
#include "core/Modules.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "progression/ButtonItemBuy.hpp"

namespace dashra {
namespace {

// Puts the shared Modules state back to its defaults on both sides of a test, so neither an
// earlier test nor a later one is affected. TearDown runs before the scene member is destroyed,
// while nodes that Modules may still point to exist.
class ModulesHelpersTest : public testing::Test {
 protected:
  void SetUp() override { Modules::ResetToDefaults(); }
  void TearDown() override { Modules::ResetToDefaults(); }
  Scene scene;
};

// Three seconds at 0.07 s a step are 42.86 steps, which become 43. Quotients that come out even
// must stay as they are: 0.02f lies slightly below 0.02, so a ceiling taken in double precision
// would give 151 instead of 150.
TEST_F(ModulesHelpersTest, SecondsToTimePerFrameRoundsUp) {
  struct Case {
    float step;
    int seconds;
    int steps;
  };
  for (Case c : {Case{0.02f, 3, 150}, Case{0.03f, 3, 100}, Case{0.04f, 3, 75}, Case{0.07f, 3, 43},
                 Case{0.02f, 0, 0}, Case{0.02f, 10, 500}}) {
    Time::fixedDeltaTime = c.step;
    EXPECT_EQ(Modules::SecondsToTimePerFrame(c.seconds), c.steps) << c.seconds << " s at " << c.step;
  }
  // The step is global and would otherwise stay at the last case's value for the tests that
  // follow.
  Time::fixedDeltaTime = 0.02f;
}

// Each character adds its distance from '0' to ten times the result so far, without a check that
// it is a digit. For "-1" the minus sign is 45 - 48 = -3, and -3 * 10 + 1 = -29. Empty text gives
// 0.
TEST_F(ModulesHelpersTest, IntParseFastAccumulatesDigitDistances) {
  EXPECT_EQ(Modules::IntParseFast("123"), 123);
  EXPECT_EQ(Modules::IntParseFast(""), 0);
  EXPECT_EQ(Modules::IntParseFast("007"), 7);
  EXPECT_LT(Modules::IntParseFast("-1"), 0);  // the minus sign lies below '0'
  EXPECT_EQ(Modules::IntParseFast("-1"), -29);
}

// Hoverboard follows levelUpgradeSkis and hoverbike follows levelUpgradeCable. A kind without a
// row of its own gets the hoverboard's values, its level included. The magnet, sneaker and
// hoverbike values fit a base of 5 and 10 plus 3 for each level: level 1 gives 8 and 13, level 10
// gives 35 and 40.
TEST_F(ModulesHelpersTest, PowerUpDurationsGrowWithTheirOwnUpgradeLevel) {
  Modules::levelUpgradeSkis = 2;
  EXPECT_EQ(Modules::GetTimeItemUse(TypeItems::hoverboard), (Vector2{16, 18}));
  EXPECT_EQ(Modules::GetTimeItemUse(TypeItems::coin), (Vector2{16, 18}));  // kinds without a row
  Modules::levelUpgradeMagnet = 10;
  EXPECT_EQ(Modules::GetTimeItemUse(TypeItems::magnet), (Vector2{35, 40}));
  EXPECT_EQ(Modules::GetTimeItemUse(TypeItems::sneaker), (Vector2{5, 10}));
  Modules::levelUpgradeCable = 1;
  EXPECT_EQ(Modules::GetTimeItemUse(TypeItems::hoverbike), (Vector2{8, 13}));
}

// Each coin sound raises the pitch by 0.04, from 0.75 up to a ceiling of 0.95, which the sixth
// coin reaches and the seventh keeps.
TEST_F(ModulesHelpersTest, CoinSoundsRiseInPitchAndAreLimitedToOnePerTenthOfASecond) {
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 8; ++i) pool.push_back(scene.CreateNode("Source")->AddComponent<AudioSource>());
  Modules::audioSource = pool;
  auto coin = std::make_shared<AudioClip>(AudioClip{"coin", 1000, std::vector<float>(200, 0.1f)});  // 0.2 s
  std::vector<float> pitches;
  for (int f = 0; f < 60; ++f) scene.Frame(1.0f / 60);  // a run is under way
  // Records the pitch of every source that is playing, so it yields one entry per coin only if the
  // previous sound has ended. Even stretched by the lowest pitch, 0.2 / 0.75 = 0.27 s, a sound
  // fits into the 0.3 s between calls.
  auto collect = [&] {
    Modules::PlayAudioClipFree(coin, true);
    for (AudioSource* s : pool)
      if (s->IsPlaying()) pitches.push_back(s->pitch);
  };
  for (int i = 0; i < 7; ++i) {
    collect();
    for (int f = 0; f < 18; ++f) scene.Frame(1.0f / 60);  // 0.3 s apart
  }
  const std::vector<float> expected{0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f};
  ASSERT_EQ(pitches.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5) << i;

  Modules::PlayAudioClipFree(coin, true);  // 0.3 s after the last: plays
  scene.Frame(0.05f);
  Modules::PlayAudioClipFree(coin, true);  // 0.05 s later: silent, pitch unchanged
  float pitchAfter = Modules::pitchCoin;
  // The first sound lasts longer than 0.05 s and is still playing, so a second one would have
  // needed another source. A count of one shows that the call was dropped.
  int playing = 0;
  for (AudioSource* s : pool) playing += s->IsPlaying();
  EXPECT_EQ(playing, 1);
  EXPECT_NEAR(pitchAfter, 0.95f, 1e-5);

  Modules::volumeAction = 0;
  // A full second lets the coin sound run out; a source still playing after the call could then
  // only come from the muted call.
  for (int f = 0; f < 60; ++f) scene.Frame(1.0f / 60);
  Modules::PlayAudioClipFree(coin, false);
  for (AudioSource* s : pool) EXPECT_FALSE(s->IsPlaying());
}

// No frame passes between the calls, so the one-second clip still holds the only source. The
// second clip must neither replace it nor wait for its turn. The pitch of 1 shows that a sound
// played without the coin flag leaves the rising coin pitch alone.
TEST_F(ModulesHelpersTest, OneShotSoundsAreDroppedWhenEverySourceIsBusy) {
  auto* only = scene.CreateNode("Source")->AddComponent<AudioSource>();
  Modules::audioSource = {only};
  auto long_ = std::make_shared<AudioClip>(AudioClip{"long", 1000, std::vector<float>(1000, 0.1f)});
  auto other = std::make_shared<AudioClip>(AudioClip{"other", 1000, std::vector<float>(1000, 0.1f)});
  Modules::PlayAudioClipFree(long_, false);
  Modules::PlayAudioClipFree(other, false);
  EXPECT_EQ(only->clip, long_);
  EXPECT_EQ(only->pitch, 1.0f);
  Modules::PlayAudioClipFree(nullptr, false);  // absent clip: nothing
}

// The character code picks a record in the model's ItemAddHero table, and the record names the
// bone, which is searched for at any depth: FootL lies below LegL. Position and rotation come from
// the record, while its scale multiplies the template's own: (0.5, 1, 1) times (2, 2, 2) gives (1,
// 2, 2).
TEST_F(ModulesHelpersTest, WornModelsHangFromTheBoneOfTheirCharacterCode) {
  Node* hero = scene.CreateNode("Hero");
  Node* foot = scene.CreateNode("FootL", scene.CreateNode("LegL", hero));
  Node* shoe = scene.CreateTemplateNode("ShoeModel");
  shoe->localScale = {2, 2, 2};
  auto* table = shoe->AddComponent<ItemAddHero>();
  table->setupItem = {{"002", "Head", {}, {}, {1, 1, 1}},
                      {"001", "FootL", {0, 0.1f, 0}, {0, 90, 0}, {0.5f, 1, 1}}};
  Node* worn = Modules::SetModelUseItem(hero, "001", shoe, "ShoeLeft", true);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->Parent(), foot);
  EXPECT_EQ(worn->name, "ShoeLeft");
  EXPECT_EQ(worn->localPosition, (Vector3{0, 0.1f, 0}));
  EXPECT_NEAR(worn->LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(worn->localScale, (Vector3{1, 2, 2}));
  EXPECT_EQ(Modules::SetModelUseItem(hero, "003", shoe, "X", true), nullptr);  // no record
  // Here the record exists but names Head, a node this hero lacks. Both failures return null, so
  // callers have to check the result.
  EXPECT_EQ(Modules::SetModelUseItem(hero, "002", shoe, "X", true), nullptr);  // no such bone

  EXPECT_EQ(Modules::HideModelUseItem(hero, "ShoeLeft"), worn);
  EXPECT_FALSE(worn->ActiveSelf());
  Modules::RemoveModelUseItem(hero, "ShoeLeft");
  // Removing a name that is not there does nothing, so callers need not look first.
  Modules::RemoveModelUseItem(hero, "Nothing");
  // The lookup comes after a frame; do not rely on the node being gone straight after the removal.
  scene.Frame(0.01f);
  EXPECT_EQ(Modules::GetChildObject(hero, "ShoeLeft"), nullptr);
}

// A listed name shields the node and everything below it: Wheel is not listed but hangs from Skis,
// so it keeps its renderer. The root's own renderer is switched along with the rest.
TEST_F(ModulesHelpersTest, SetAllRendererSkipsNamedSubtrees) {
  Node* hero = scene.CreateNode("Hero");
  auto* body = hero->AddComponent<MeshRenderer>();
  Node* board = scene.CreateNode("Skis", hero);
  auto* boardMesh = board->AddComponent<MeshRenderer>();
  auto* wheel = scene.CreateNode("Wheel", board)->AddComponent<MeshRenderer>();
  auto* arm = scene.CreateNode("Arm", hero)->AddComponent<MeshRenderer>();
  Modules::SetAllRenderer(hero, {"Skis"}, false);
  EXPECT_FALSE(body->Enabled());
  EXPECT_FALSE(arm->Enabled());
  EXPECT_TRUE(boardMesh->Enabled());
  EXPECT_TRUE(wheel->Enabled());
}

TEST_F(ModulesHelpersTest, HoverbikePermissionTogglesTheHeadStartLockOnlyOnChange) {
  Node* container = scene.CreateNode("ContainButtonBuy");
  Modules::containButtonBuy = container;
  // Builds a button as the helper expects it: a ButtonItemBuy with its code, and an IconLock
  // child. The lock's picture is switched through its Image, its parts through their active state,
  // so the lock gets one of each.
  auto addButton = [&](const char* code) {
    Node* b = scene.CreateNode(code, container);
    b->AddComponent<ButtonItemBuy>()->codeItem = code;
    Node* lock = scene.CreateNode("IconLock", b);
    auto* image = lock->AddComponent<Image>();
    scene.CreateNode("Chain", lock);
    return image;
  };
  Image* headLock = addButton("headStart");
  Image* boosterLock = addButton("scoreBooster");
  Modules::SetAllowHoverbike(false);  // locked: the lock and its parts show
  EXPECT_TRUE(headLock->Enabled());
  EXPECT_TRUE(headLock->GetNode().FindChild("Chain")->ActiveSelf());
  Modules::SetAllowHoverbike(true);
  EXPECT_FALSE(headLock->Enabled());
  EXPECT_FALSE(headLock->GetNode().FindChild("Chain")->ActiveSelf());
  // Setting the lock by hand makes a skipped call visible: had the second call with true done its
  // work again, the image would be off.
  headLock->SetEnabled(true);        // someone else's change
  Modules::SetAllowHoverbike(true);  // same value: nothing happens
  EXPECT_TRUE(headLock->Enabled());
  EXPECT_TRUE(boosterLock->Enabled());  // never touched
  // Without a button container there is no lock to switch, but the permission itself must still
  // change.
  Modules::containButtonBuy = nullptr;
  Modules::SetAllowHoverbike(false);
  EXPECT_FALSE(Modules::allowUseHoverbike);
}

// Every value is first moved away from what the reset should leave, so a check cannot pass just
// because nothing happened.
TEST_F(ModulesHelpersTest, ResetGameClearsTheRunAndItsPanels) {
  Node* label = scene.CreateNode("TextXPoint");
  label->AddComponent<Text>();
  Modules::textXPointPlay = label;
  Node* guide = scene.CreateNode("PanelGameGuide");
  scene.CreateNode("TextGuide", guide)->AddComponent<Text>();
  Node* arrow = scene.CreateNode("ArrowGuide", guide);
  arrow->SetLocalEulerAngles({0, 0, 90});
  auto* icon = scene.CreateNode("IconItemBuy", guide)->AddComponent<Image>();
  // Hidden beforehand, since the reset has to show the hint again as well as set its text to the
  // first step of the guide.
  guide->FindChild("TextGuide")->SetActive(false);
  Modules::panelGameGuide = guide;
  Node* buttons = scene.CreateNode("Buttons");
  scene.CreateNode("B1", buttons);
  Modules::containButtonBuy = buttons;
  Node* crack = scene.CreateNode("Crack");
  Modules::panelCrackGlass = crack;
  int resets = 0;
  // Counts the calls of the hook, which ResetGame must make exactly once.
  Modules::hooks.resetAllItems = [&resets] { ++resets; };

  Modules::statusGame = StatusGame::over;
  Modules::xPointPlayer = 4;
  Modules::useMagnet = Modules::useSkis = true;
  Modules::timeSaveMe = 3;
  Modules::speedGame = 1.4f;
  Modules::allowUseHoverbike = false;
  Modules::ResetGame();
  // Lets a frame pass before the checks, as the old buttons need not leave their container during
  // the call itself.
  scene.Frame(0.01f);

  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_EQ(label->GetComponent<Text>()->text, "x1");
  EXPECT_FALSE(Modules::useMagnet || Modules::useSkis);
  EXPECT_EQ(Modules::timeSaveMe, 0);
  EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
  EXPECT_TRUE(Modules::allowUseHoverbike);
  EXPECT_EQ(buttons->ChildCount(), 0u);
  EXPECT_FALSE(crack->ActiveSelf());
  EXPECT_TRUE(guide->FindChild("TextGuide")->ActiveSelf());
  EXPECT_EQ(guide->FindChild("TextGuide")->GetComponent<Text>()->text, "Swipe left");
  EXPECT_NEAR(arrow->LocalEulerAngles().z, 0, 1e-4);
  EXPECT_FALSE(icon->Enabled());
  EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace dashra
