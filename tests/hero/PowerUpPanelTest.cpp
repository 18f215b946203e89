// The progress panels of the timed power-ups: their slots in the two columns, the drop of a panel
// whose column empties below it, durations by upgrade level, a power-up collected again, timers
// that wait during flights, and the panels a crash takes away.

#include "PowerUpScene.hpp"

namespace dashra::test {
namespace {

// Drives the timed power-ups through their panels: a touch opens one, its timer counts fixed
// steps, and its closing ends the power-up. The tests read slot, place, duration and bar from the
// panel and compare them with the flags in the shared game state and the models the hero wears.
// Time is advanced in frames, 60 a second, while the panels count 50 steps a second, so 60 frames
// give about 50 steps. Each test begins with the run already started.
class PowerUpPanelTest : public PowerUpWorld {
 protected:
  void SetUp() override {
    PowerUpWorld::SetUp();
    StartPlay();
  }
  // Lets a panel's close animation and removal run, up to a second.
  void CloseNow(PanelShowUseItem* panel) {
    // The panel can be gone when this returns, so callers look it up again by its kind instead of
    // using the pointer they passed in.
    panel->RemovePanel(true);
    Frames(30);
  }
};

TEST_F(PowerUpPanelTest, SlotsFillTheColumnsInOrder) {
  Touch(TypeItems::magnet);
  Touch(TypeItems::sneaker);
  Touch(TypeItems::xpoint);
  struct Case {
    TypeItems kind;
    int slot;
    Vector3 place;
  };
  // Even slots lie in the left column at x = -490, odd ones in the right at x = 250, and each
  // further row is 60 higher. Slot 2 is thus the second row on the left, at y = 60.
  for (Case c : {Case{TypeItems::magnet, 0, {-490, 0, 0}}, Case{TypeItems::sneaker, 1, {250, 0, 0}},
                 Case{TypeItems::xpoint, 2, {-490, 60, 0}}}) {
    PanelShowUseItem* panel = Panel(c.kind);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->numberSlot, c.slot);
    EXPECT_EQ(panel->GetNode().localPosition, c.place);
  }
  // Left-column panels are copies of the left layout, right-column ones of the right layout.
  EXPECT_EQ(
      Panel(TypeItems::magnet)->GetNode().Find("Body")->GetComponent<RectTransform>()->anchoredPosition.x,
      340);
  EXPECT_EQ(
      Panel(TypeItems::sneaker)->GetNode().Find("Body")->GetComponent<RectTransform>()->anchoredPosition.x,
      -100);
  EXPECT_EQ(
      Modules::GetChildObject(&Panel(TypeItems::sneaker)->GetNode(), "Icon")->GetComponent<Image>()->sprite,
      "iconSneaker");
}

TEST_F(PowerUpPanelTest, WithAHeadStartOwnedPanelsKeepToTheRightAndDropWhenTheOneBelowGoes) {
  // With a head start in stock the left column is passed over, so the two panels get slots 1 and 3
  // instead of 0 and 1.
  Modules::totalHeadStart = 1;
  Touch(TypeItems::magnet);
  Touch(TypeItems::sneaker);
  PanelShowUseItem* first = Panel(TypeItems::magnet);
  PanelShowUseItem* second = Panel(TypeItems::sneaker);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->numberSlot, 1);
  EXPECT_EQ(second->numberSlot, 3);
  EXPECT_EQ(second->GetNode().localPosition, (Vector3{250, 60, 0}));

  CloseNow(first);
  EXPECT_EQ(Panel(TypeItems::magnet), nullptr);
  EXPECT_FALSE(Modules::useMagnet) << "its power-up ended with it";
  EXPECT_FALSE(Wears("Magnet"));
  // The remaining panel moves from slot 3 to slot 1, and its height from 60 to 0, without losing
  // its power-up.
  EXPECT_EQ(second->numberSlot, 1);
  EXPECT_EQ(second->GetNode().localPosition, (Vector3{250, 0, 0})) << "it has fallen onto the stack";
  EXPECT_TRUE(Modules::usePower);
}

TEST_F(PowerUpPanelTest, DurationsGrowByThreeSecondsALevel) {
  struct Case {
    TypeItems kind;
    int* level;
    int value;
    float shortest, longest;  // seconds
  };
  // Both bounds are the level 0 range plus three seconds a level. For the multiplier at level 2
  // that is 5 + 6 = 11 to 10 + 6 = 16 seconds.
  const Case cases[] = {
      {TypeItems::hoverboard, &Modules::levelUpgradeSkis, 0, 10, 12},
      {TypeItems::hoverboard, &Modules::levelUpgradeSkis, 10, 40, 42},
      {TypeItems::sneaker, &Modules::levelUpgradePower, 0, 5, 10},
      {TypeItems::magnet, &Modules::levelUpgradeMagnet, 10, 35, 40},
      {TypeItems::xpoint, &Modules::levelUpgradeXPoint, 2, 11, 16},
      {TypeItems::jetpack, &Modules::levelUpgradeRocket, 0, 5, 10},
      {TypeItems::hoverbike, &Modules::levelUpgradeCable, 10, 35, 40},
  };
  for (const Case& c : cases) {
    *c.level = c.value;
    // The lowest starts above any duration and the highest at zero, so the first draw sets both.
    int lowest = 1 << 30, highest = 0;
    // Durations are drawn at random, so one sample proves little; forty draws on the same kind
    // must all stay in the range.
    for (int draw = 0; draw < 40; ++draw) {
      Modules::SetPanelShowItem(c.kind, "");
      PanelShowUseItem* panel = Panel(c.kind);
      ASSERT_NE(panel, nullptr);
      // Whole seconds, counted in fixed steps.
      EXPECT_EQ(panel->totalTime % 50, 0);
      lowest = std::min(lowest, panel->totalTime);
      highest = std::max(highest, panel->totalTime);
    }
    EXPECT_GE(lowest, Modules::SecondsToTimePerFrame(static_cast<int>(c.shortest))) << *c.level;
    EXPECT_LE(highest, Modules::SecondsToTimePerFrame(static_cast<int>(c.longest))) << *c.level;
    // This fails only when all forty draws agree, which is what a duration fixed at the first
    // collection would give.
    EXPECT_GT(highest, lowest) << "each collection draws anew";
    // Destroyed outright, without the closing animation, so that the next case opens a new panel
    // even when it has the same kind. The level goes back to 0 because it is shared state.
    scene.DestroyImmediate(&Panel(c.kind)->GetNode());
    *c.level = 0;
  }
}

TEST_F(PowerUpPanelTest, AMagnetCollectedTwiceKeepsOneModelAndOnePanelAndStartsItsTimerAgain) {
  Touch(TypeItems::magnet);
  Frames(3 * 60);
  PanelShowUseItem* panel = Panel(TypeItems::magnet);
  ASSERT_NE(panel, nullptr);
  // Three seconds are about 150 steps; 140 leaves some slack and still shows that the timer was
  // well on its way.
  EXPECT_GT(panel->runTimeCool, 140);
  Touch(TypeItems::magnet);
  EXPECT_EQ(Panels().size(), 1u);
  // The same pointer is expected: the open panel is used again, not replaced by a new one.
  EXPECT_EQ(Panel(TypeItems::magnet), panel);
  EXPECT_LE(panel->runTimeCool, 2);
  EXPECT_EQ(CountWorn("Magnet"), 1);
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runMagnet);
}

TEST_F(PowerUpPanelTest, CollectedAgainWhileItsPanelClosesThePowerUpStays) {
  Touch(TypeItems::magnet);
  PanelShowUseItem* panel = Panel(TypeItems::magnet);
  panel->RemovePanel(true);
  // A tenth of a second is enough for the closing to begin but not to finish, which the check
  // below makes sure of.
  Frames(6);
  ASSERT_TRUE(panel->Closing());
  Touch(TypeItems::magnet);
  // A full second is longer than a closing takes, so one that had not been called off would have
  // removed panel and magnet by now.
  Frames(60);
  EXPECT_TRUE(Modules::useMagnet);
  EXPECT_TRUE(Wears("Magnet"));
  ASSERT_EQ(Panel(TypeItems::magnet), panel);
  EXPECT_FALSE(panel->Closing());
  EXPECT_TRUE(panel->GetNode().ActiveSelf());
}

TEST_F(PowerUpPanelTest, AMagnetKeepsItsTimeThroughATrampolineFlightWhileAJetpackCountsOn) {
  Touch(TypeItems::magnet);
  Frames(30);
  PanelShowUseItem* magnet = Panel(TypeItems::magnet);
  int before = magnet->runTimeCool;
  Touch(TypeItems::trampoline)->GetNode().localPosition.z = -30;  // carried away by the track
  ASSERT_TRUE(Modules::useJumper);
  // The flight must last more than 60 frames, about 50 steps. Without that lower bound the
  // allowance of 3 steps below would not show that the timer had stopped.
  ASSERT_GT(FramesUntil([] { return !Modules::useJumper; }, 8 * 60), 60);
  EXPECT_LE(magnet->runTimeCool - before, 3) << "the magnet waited in the air";
  EXPECT_TRUE(Modules::useMagnet);

  // A jetpack's own timer runs during its flight.
  Touch(TypeItems::jetpack);
  Frames(60);
  // One second gives about 50 steps for the jetpack, with 45 as the lower limit. The magnet is
  // still measured from its value before the trampoline, so both flights together may add no more
  // than 5.
  EXPECT_GE(Panel(TypeItems::jetpack)->runTimeCool, 45);
  EXPECT_LE(magnet->runTimeCool - before, 5);
}

TEST_F(PowerUpPanelTest, ACrashTakesThePanelsAwayAtOnceWithoutEndingThePowerUps) {
  Touch(TypeItems::magnet);
  Touch(TypeItems::sneaker);
  // A closing under way would normally end the sneakers' power-up. The crash has to cut it off, so
  // the power-up is still on afterwards and the death animation is not overwritten.
  Panel(TypeItems::sneaker)->RemovePanel(true);
  Frames(2);  // the sneakers' panel is closing when the crash comes
  hero->ColliderWithBarrier(TypeFalling::front);
  Frames(30);
  EXPECT_TRUE(Panels().empty());
  EXPECT_EQ(Modules::containMesItems->ChildCount(), 0u);
  EXPECT_TRUE(Modules::useMagnet);
  EXPECT_TRUE(Modules::usePower);
  EXPECT_TRUE(Wears("Magnet"));
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::dieFront) << "no ending changed the crash pose";
}

TEST_F(PowerUpPanelTest, TheBarDrainsAndTheHoverboardPanelShowsTheBoardsLeft) {
  Modules::totalSkis = 3;
  hero->UseSkis();
  PanelShowUseItem* panel = Panel(TypeItems::hoverboard);
  ASSERT_NE(panel, nullptr);
  // One of the three boards is in use, which leaves two to show.
  EXPECT_EQ(Modules::GetChildObject(&panel->GetNode(), "Number")->GetComponent<Text>()->text, "2");
  EXPECT_EQ(Modules::GetChildObject(&panel->GetNode(), "Icon")->GetComponent<Image>()->sprite,
            "iconHoverboard");
  Frames(60);
  // The bar shows the share of time left. With a total of 500 steps and 50 of them gone it would
  // be 450 / 500 = 0.9. The cast keeps the division from being done in whole numbers.
  float expected = static_cast<float>(panel->totalTime - panel->runTimeCool) / panel->totalTime;
  EXPECT_NEAR(panel->imgProgressBar->fillAmount, expected, 1e-5f);
  EXPECT_LT(panel->imgProgressBar->fillAmount, 1.0f);
  Touch(TypeItems::magnet);
  EXPECT_EQ(
      Modules::GetChildObject(&Panel(TypeItems::magnet)->GetNode(), "Number")->GetComponent<Text>()->text,
      "");
}

}  // namespace
}  // namespace dashra::test
