// Flights: the jetpack's climb, flight and descent, a jetpack taking over from a hoverbike, the
// trampoline's throw, and the airborne coin line collected on the way.

#include "PowerUpScene.hpp"
#include "platform/engine/ParticleSystem.hpp"

namespace dashra::test {
namespace {

// Follows flights from pickup to landing by stepping frames until a height or flag is reached,
// with 60 frames to the second. The fixture adds a looping speed-line emitter to the shared scene,
// registers it and then starts the run. The tests check the state a flight changes together:
// height, speed factor, width, worn model and running animation. They also check how a flight
// displaces another flight or the board, and what comes back afterwards.
class PowerUpFlightTest : public PowerUpWorld {
 protected:
  void SetUp() override {
    // The base set-up comes first because the emitter below is created in its scene; the run
    // starts last, with the emitter already registered.
    PowerUpWorld::SetUp();
    speedLines = scene.CreateNode("parSpeedFly")->AddComponent<ParticleSystem>();
    speedLines->loop = true;
    speedLines->emissionRate = 20;
    Modules::parSpeedFly = speedLines;
    StartPlay();
  }
  // Reads the horizontal scale of the hero's shape, which goes from 1.6 to 3.2 during a jetpack
  // flight.
  float Width() const { return shape->localScale.x; }
  ParticleSystem* speedLines = nullptr;
};

TEST_F(PowerUpFlightTest, AJetpackClimbsFliesUntilItsPanelEndsAndComesDown) {
  // The pickup's x of 4.6 is not kept as it is: the hero ends up in lane 1, at x = 5.
  hero->RunFunctionItem(TypeItems::jetpack, 4.6f, false);
  EXPECT_EQ(hero->numberLaneOld, 1) << "the flight takes the pickup's lane";
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_TRUE(Modules::useRocket);
  EXPECT_TRUE(Wears("Rocket"));
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 2.0f);
  EXPECT_FLOAT_EQ(Width(), 3.2f) << "twice as wide while flying";
  EXPECT_TRUE(speedLines->IsPlaying());
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runRocket);
  // The climb may take up to 300 frames, five seconds; 19.99 rather than 20 allows for rounding
  // near the top.
  ASSERT_GT(FramesUntil([&] { return Y() >= 19.99f; }, 300), 0);
  Frames(60);
  EXPECT_NEAR(Y(), 20, 0.01f) << "it stays up while its panel is open";
  EXPECT_TRUE(Modules::useRocket);

  hero->MoveUp(false);
  hero->MoveDown(false);
  EXPECT_FALSE(hero->isDown) << "no rolls in the air";
  hero->UseSkis();
  EXPECT_FALSE(Modules::useSkis) << "no board in the air";

  // Closing the panel stands in for its timer running out, so the test need not wait for the whole
  // flight.
  Panel(TypeItems::jetpack)->RemovePanel(true);
  ASSERT_GT(FramesUntil([] { return !Modules::useRocket; }, 60), 0);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
  EXPECT_FLOAT_EQ(Width(), 1.6f);
  // Two fields, two moments: the animation playing now is the fall, while the run to return to is
  // already the normal one.
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::fallRocket);
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runNormal);
  ASSERT_GT(FramesUntil([&] { return hero->statusHero == StatusHero::run && Y() < 0.05f; }, 300), 0);
  EXPECT_FALSE(Wears("Rocket"));
}

TEST_F(PowerUpFlightTest, AJetpackPickedUpOnAHoverbikeEndsTheHoverbike) {
  Touch(TypeItems::hoverbike);
  ASSERT_TRUE(Modules::useCable);
  // The hoverbike has to reach its full height first, so that the jetpack is met in the air and
  // not from the ground.
  ASSERT_GT(FramesUntil([&] { return Y() >= 19.99f; }, 300), 0);
  PanelShowUseItem* bike = Panel(TypeItems::hoverbike);
  ASSERT_NE(bike, nullptr);
  // Up in the air the hero still meets pickups.
  ItemInformation* jetpack = Touch(TypeItems::jetpack);
  EXPECT_FALSE(jetpack->GetNode().ActiveSelf());
  EXPECT_TRUE(Modules::useRocket);
  EXPECT_FALSE(Modules::useCable);
  EXPECT_FALSE(Wears("Cable"));
  EXPECT_TRUE(Wears("Rocket"));
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runRocket);
  Frames(30);
  EXPECT_EQ(Panel(TypeItems::hoverbike), nullptr) << "the hoverbike's panel closed";
  EXPECT_NE(Panel(TypeItems::jetpack), nullptr);
  // Still at 20 half a second later: the hoverbike's end must not start a descent under the
  // jetpack that replaced it.
  EXPECT_NEAR(Y(), 20, 0.01f);
}

TEST_F(PowerUpFlightTest, AFlightHidesTheBoardAndLandingOnItBringsItBack) {
  // The magnet is taken first so that the combined animations are tested: board with magnet,
  // rocket with magnet, then board with magnet again.
  Touch(TypeItems::magnet);
  hero->UseSkis();
  Node* board = Modules::GetChildObject(heroNode, "Skis");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runSkisMagnet);
  hero->RunFunctionItem(TypeItems::jetpack, 0, false);
  EXPECT_FALSE(board->ActiveSelf());
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runRocketMagnet);
  Panel(TypeItems::jetpack)->RemovePanel(true);
  ASSERT_GT(FramesUntil([] { return !Modules::useRocket; }, 400), 0);
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runSkisMagnet);
  // The animation kind returns as soon as the flight ends, but the board's node is given up to 300
  // more frames to reappear. The board's power-up itself is still on at the end.
  ASSERT_GT(FramesUntil([&] { return board->ActiveSelf(); }, 300), 0) << "back when running on it resumes";
  EXPECT_TRUE(Modules::useSkis);
}

TEST_F(PowerUpFlightTest, TheTrampolineThrowsTheHeroUpHangsAndLetsItFall) {
  ItemInformation* spring = Touch(TypeItems::trampoline);
  EXPECT_TRUE(spring->GetNode().ActiveSelf()) << "the trampoline stays on the track";
  // The node is still active, so it is moved behind the hero to keep it from being met again on
  // the way down.
  spring->GetNode().localPosition.z = -30;  // and the track carries it away
  EXPECT_TRUE(Modules::useJumper);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.5f);
  EXPECT_EQ(hero->typeAniRun, TypeAniRun::runJumper);
  EXPECT_TRUE(Panels().empty()) << "no panel for the trampoline";
  int climb = FramesUntil([&] { return Y() >= 19.99f; }, 300);
  ASSERT_GT(climb, 0);
  int hang = FramesUntil([] { return !Modules::useJumper; }, 300);
  // At 60 frames a second two seconds are 120 frames, so anything from 117 to 123 passes.
  EXPECT_NEAR(hang, 120, 3) << "two seconds at the top";
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
  EXPECT_EQ(hero->mesAniRunNow, TypeAniRun::fallJumper);
  ASSERT_GT(FramesUntil([&] { return hero->statusHero == StatusHero::run && Y() < 0.05f; }, 300), 0);
}

TEST_F(PowerUpFlightTest, TheAirborneLineIsLaidOutAndCollectedDuringAFlight) {
  effects->heighItems = 20;
  effects->rangeChange = {40, 41};  // one lane all the way
  Node* coins = scene.CreateNode("AirborneCoins");
  for (int i = 0; i < 6; ++i) {
    // The coins begin hidden and not started, and the test never shows them itself. A coin that
    // counts therefore proves that the flight laid the line out.
    ItemInformation* coin = AddPickup(TypeItems::coin, {}, coins);
    coin->heightItem = true;
    coin->startNow = false;
    coin->GetNode().SetActive(false);
    effects->listCoins.push_back(&coin->GetNode());
  }
  Touch(TypeItems::hoverbike);
  ASSERT_GT(FramesUntil([&] { return Y() >= 19.99f; }, 300), 0);
  // The line travels towards the hero as the track would carry it.
  int frames = FramesUntil(
      [&] {
        // Moves the visible coins by 40 units a second, about 0.67 a frame, and leaves hidden ones
        // where they are. Four of the six are enough, within ten seconds.
        for (Node* c : effects->listCoins)
          if (c->ActiveSelf()) c->localPosition.z -= 40 * kFrame;
        return Modules::coinPlayer >= 4;
      },
      600);
  EXPECT_GT(frames, 0) << "coins collected: " << Modules::coinPlayer;
  EXPECT_EQ(coinLabel->text, std::to_string(Modules::coinPlayer));
}

}  // namespace
}  // namespace dashra::test
