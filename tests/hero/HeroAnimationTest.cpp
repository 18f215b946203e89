// Which clip the hero plays and how fast, the animation tests other systems ask, and the random
// decorative trigger of menu props.

#include <map>

#include "HeroFixture.hpp"
#include "hero/CallAniRandom.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Animator.hpp"

namespace dashra::test {
namespace {

// Starts a run with the default tuning, then drives the hero through its moves or calls its play
// methods directly. Two fields matter throughout: typeAniRun is the running kind from which side
// steps, jumps and falls are derived, and mesAniRunNow is the kind last played, which the CheckAni
// tests read. Tests write either one to set up a situation, and read the speed and wrap mode from
// the state of the current clip.
class HeroAnimationTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    LoadHeroWithDefaultTuning();
    StartPlay();
  }
  float Speed() { return hero->myAnimation->State(hero->myAnimation->Current()).speed; }
  WrapMode Wrap() { return hero->myAnimation->State(hero->myAnimation->Current()).wrapMode; }
};

// The steps build on each other: each play replaces the current clip, so Speed() and Wrap()
// describe the latest one, and flags set on the way stay set.
TEST_F(HeroAnimationTest, SpeedRuleWithTheDefaultTuning) {
  hero->PlayAniRun();  // landing on the floor cleared the kind; the clip played on
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal);
  EXPECT_FLOAT_EQ(Speed(), 1.75f) << "3.0 capped";
  EXPECT_EQ(Wrap(), WrapMode::loop);
  hero->MoveLeft(true);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::moveNormalLeft);
  EXPECT_FLOAT_EQ(Speed(), 2.25f);
  hero->MoveUp(true);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::jumpNormal);
  EXPECT_FLOAT_EQ(Speed(), 5.25f);
  EXPECT_EQ(Wrap(), WrapMode::once);
  // Power alone changes the jump from 5.25 played once to 6.0 looping.
  Modules::usePower = true;
  hero->PlayAniJump();
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::jumpPower);
  EXPECT_FLOAT_EQ(Speed(), 6.0f);
  EXPECT_EQ(Wrap(), WrapMode::loop);
  // Power is still on, so the kind becomes jumpSkisPower, yet speed and wrap are those of the
  // plain jump again.
  hero->typeAniRun = TypeAniRun::runSkis;
  hero->PlayAniJump();
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::jumpSkisPower);
  EXPECT_FLOAT_EQ(Speed(), 5.25f);
  EXPECT_EQ(Wrap(), WrapMode::once);
  hero->PlayAniDown();
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::downSkis);
  EXPECT_FLOAT_EQ(Speed(), 3.0f);
  hero->PlayAniIdle();
  EXPECT_FLOAT_EQ(Speed(), 1.0f);
}

TEST_F(HeroAnimationTest, KindsFollowTheRunningKind) {
  struct Case {
    TypeAniRun run, left, right, fall;
  };
  for (Case c : {Case{TypeAniRun::runNormal, TypeAniRun::moveNormalLeft, TypeAniRun::moveNormalRight,
                      TypeAniRun::fallNormal},
                 Case{TypeAniRun::runSkisMagnet, TypeAniRun::moveSkisMagnetLeft,
                      TypeAniRun::moveSkisMagnetRight, TypeAniRun::fallSkisMagnet},
                 Case{TypeAniRun::runCableMagnet, TypeAniRun::moveCableMagnetLeft,
                      TypeAniRun::moveCableMagnetRight, TypeAniRun::fallNormal}}) {
    // Setting the running kind plays nothing; the calls below derive their own kind from it. The
    // cable has side steps of its own but shares fallNormal.
    hero->typeAniRun = c.run;
    hero->PlayAniSideStep(true);
    EXPECT_EQ(hero->mesAniRunNow, c.left);
    hero->PlayAniSideStep(false);
    EXPECT_EQ(hero->mesAniRunNow, c.right);
    hero->SetAniFalling();
    EXPECT_EQ(hero->mesAniRunNow, c.fall);
  }
  hero->typeAniRun = TypeAniRun::runJumper;
  // The last case above left fallNormal as the current kind. The call changes nothing, so that
  // value is still there; ending the table on a case with another fall would break this check.
  hero->PlayAniSideStep(true);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::fallNormal) << "the trampoline flight has no side step";
}

// Clip and movement are separate: with no clip to choose, the kind and the current clip stay as
// they were, while the jump itself starts.
TEST_F(HeroAnimationTest, AnEmptySlotPlaysNothingAndLeavesTheMotionAlone) {
  hero->aniJumpNormal.clear();
  ClipPtr before = hero->myAnimation->Current();
  TypeAniRun kind = hero->mesAniRunNow;
  hero->MoveUp(true);
  EXPECT_EQ(hero->mesAniRunNow, kind);
  EXPECT_EQ(hero->myAnimation->Current(), before);
  EXPECT_TRUE(hero->mesStartJump);
  EXPECT_EQ(hero->statusHero, StatusHero::jump);
}

TEST_F(HeroAnimationTest, AListOfThreeClipsPicksEachAboutAThirdOfTheTime) {
  auto clip = [](const char* name) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    return ClipPtr(c);
  };
  hero->aniJumpNormal = {clip("a"), clip("b"), clip("c")};
  std::map<std::string, int> seen;
  // 900 draws give about 300 per clip with a standard deviation near 14, so the bounds of 240 and
  // 360 lie some four deviations out and a fair pick very rarely fails.
  for (int i = 0; i < 900; ++i) {
    hero->PlayAniJump();
    ++seen[hero->myAnimation->Current()->name];
  }
  for (const char* n : {"a", "b", "c"}) {
    // A name that was never picked reads as 0 here and fails the check.
    EXPECT_GT(seen[n], 240) << n;
    EXPECT_LT(seen[n], 360) << n;
  }
}

TEST_F(HeroAnimationTest, MenuPlayReturnsTheLengthAtItsSpeed) {
  auto c = std::make_shared<AnimationClip>();
  c->name = "twoSeconds";
  c->length = 2;
  // Sets a known kind first, so that the check after the menu play can show it was left alone.
  hero->PlayAniRun();
  // Two seconds at half speed last 2 / 0.5 = 4 seconds.
  EXPECT_FLOAT_EQ(hero->CallAniMenu(c, 0.5f, false), 4.0f);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::runNormal) << "menu plays are not a kind";
  EXPECT_FLOAT_EQ(hero->CallAniMenu(nullptr, 1.0f, false), 0.0f);
  EXPECT_FLOAT_EQ(hero->CallAniMenu(c, 0.0f, false), 0.0f) << "a clip that never ends is not played";
}

TEST_F(HeroAnimationTest, TheFiveTests) {
  struct Case {
    TypeAniRun now;
    bool runBasic, returnRun, jump;
  };
  // Falls allow a jump but no return to running, jumps allow neither, and runBonus allows both
  // without counting as a basic run.
  for (Case c :
       {Case{TypeAniRun::none, false, true, true}, Case{TypeAniRun::runNormal, true, true, true},
        Case{TypeAniRun::runJumper, true, true, true}, Case{TypeAniRun::runBonus, false, true, true},
        Case{TypeAniRun::jumpNormal, false, false, false},
        Case{TypeAniRun::jumpSkisMagnetPower, false, false, false},
        Case{TypeAniRun::fallNormal, false, false, true}, Case{TypeAniRun::fallJumper, false, false, true},
        Case{TypeAniRun::moveNormalLeft, false, true, true}}) {
    // Written directly, with no clip played, so the answers depend on the kind and not on what is
    // on screen.
    hero->mesAniRunNow = c.now;
    EXPECT_EQ(hero->CheckAniRunBasic(), c.runBasic) << static_cast<int>(c.now);
    EXPECT_EQ(hero->CheckAniAllowReturnRun(), c.returnRun) << static_cast<int>(c.now);
    EXPECT_EQ(hero->CheckAniAllowJump(), c.jump) << static_cast<int>(c.now);
  }
  // The loop ended on moveNormalLeft; start again from a plain run so that the flags below are
  // what changes the answers.
  hero->mesAniRunNow = TypeAniRun::runNormal;
  EXPECT_TRUE(hero->CheckAniAllowDown() && hero->CheckAniAllowSkis());
  Modules::useSkis = true;
  EXPECT_FALSE(hero->CheckAniAllowSkis());
  EXPECT_TRUE(hero->CheckAniAllowDown());
  Modules::useSkis = false;
  // Each flag is raised alone and lowered again, so every one of them has to block the three moves
  // by itself.
  for (bool* flight : {&Modules::useRocket, &Modules::useJumper, &Modules::useCable}) {
    *flight = true;
    EXPECT_FALSE(hero->CheckAniAllowJump());
    EXPECT_FALSE(hero->CheckAniAllowDown());
    EXPECT_FALSE(hero->CheckAniAllowSkis());
    *flight = false;
  }
}

// Nothing asks for the run here: the hero goes back to it by itself, within 60 frames.
TEST_F(HeroAnimationTest, ASideStepReturnsToRunningWhenItEnds) {
  hero->MoveLeft(true);
  ASSERT_EQ(hero->mesAniRunNow, TypeAniRun::moveNormalLeft);
  ASSERT_GT(FramesUntil([&] { return hero->mesAniRunNow == TypeAniRun::runNormal; }, 60), 0);
  EXPECT_EQ(hero->statusHero, StatusHero::run);
}

TEST_F(HeroAnimationTest, RandomTriggerFiresOnlyWhileThePropAndTheMainScreenAreShown) {
  Node* screen = scene.CreateNode("ContainMainGame");
  // A child of the screen, so hiding the screen hides the prop too.
  Node* prop = scene.CreateNode("Prop", screen);
  auto* animator = prop->AddComponent<Animator>();
  auto* random = prop->AddComponent<CallAniRandom>();
  // Equal ends turn the random wait into exactly one second. Set it before Awake, which schedules
  // the first call.
  random->timeRandom = {1, 1};
  Modules::containMainGame = screen;
  random->Awake();  // scheduled again with the short wait
  // 62 frames are just over one second, enough for one firing.
  Frames(62);
  EXPECT_TRUE(animator->IsTriggerSet("TriPlay"));
  // Cleared so that a trigger seen later must come from a later firing.
  animator->ResetTrigger("TriPlay");
  screen->SetActive(false);
  Frames(62);
  EXPECT_FALSE(animator->IsTriggerSet("TriPlay")) << "the main screen is hidden";
  screen->SetActive(true);
  Frames(62);
  EXPECT_TRUE(animator->IsTriggerSet("TriPlay")) << "it kept rescheduling itself";
}

}  // namespace
}  // namespace dashra::test
