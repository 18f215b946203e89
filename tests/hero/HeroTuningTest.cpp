// The game's own tuning (content/prefabs/Hero.json) measured from the hero's motion at 60 frames
// per second: lane changes, the plain jump over a 3-unit barrier, and the roll.

#include "HeroFixture.hpp"

namespace dashra::test {
namespace {

class HeroTuningTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    LoadHero();
    StartPlay();
  }
};

TEST_F(HeroTuningTest, ALaneChangeTakesAFifthOfASecondOrSo) {
  for (bool left : {true, false, false, true}) {
    float from = X();
    if (left)
      hero->MoveLeft(true);
    else
      hero->MoveRight(true);
    int frames = FramesUntil([&] { return !hero->mesStartMove; });
    float seconds = frames * kFrame;
    EXPECT_GE(seconds, 0.15f);
    EXPECT_LE(seconds, 0.25f);
    EXPECT_FLOAT_EQ(std::fabs(X() - from), 5.0f);
    Frames(5);
  }
}

TEST_F(HeroTuningTest, APlainJumpClearsAThreeUnitBarrierWithCrispAirTime) {
  hero->MoveUp(true);
  float peak = 0, aboveBarrier = 0;
  int frames = FramesUntil([&] {
    float feet = shape->Position().y - shape->localScale.y * 0.5f;
    peak = std::max(peak, feet);
    if (feet > 3.0f) aboveBarrier += kFrame;
    return hero->doneJumpHero && !hero->mesStartJump;
  });
  float air = frames * kFrame;
  EXPECT_GE(air, 0.7f);
  EXPECT_LE(air, 0.9f);
  EXPECT_GE(peak, 4.9f);
  // A barrier 2 deep meets the 1.2-deep hero over (2 + 1.2) / speed seconds: up to 8 units per
  // tenth of a second of track passes below while the feet are above it.
  EXPECT_GE(aboveBarrier, 0.4f);
  RecordProperty("airSeconds", std::to_string(air));
  RecordProperty("secondsAboveThreeUnits", std::to_string(aboveBarrier));
}

TEST_F(HeroTuningTest, TheJumpLandsWithoutFloating) {
  hero->MoveUp(true);
  FramesUntil([&] { return hero->checkFalling; });
  int fall = FramesUntil([&] { return hero->doneJumpHero; });
  EXPECT_LE(fall * kFrame, 0.35f) << "five units down";
}

TEST_F(HeroTuningTest, ARollLastsAboutTwoThirdsOfASecond) {
  hero->MoveDown(true);
  ASSERT_TRUE(hero->isDown);
  float seconds = FramesUntil([&] { return !hero->isDown; }) * kFrame;
  EXPECT_GE(seconds, 0.6f);
  EXPECT_LE(seconds, 0.8f);
}

TEST_F(HeroTuningTest, ARollPassesUnderABarrierThatStandingWouldHit) {
  // A barrier whose lower edge is 2 above the road: above the rolled shape (1.5), inside the
  // standing one (3).
  for (bool roll : {true, false}) {
    Modules::statusGame = StatusGame::play;
    BarrierInformation* bar = AddBarrier(scene, "OverheadBar", {0, 3.0f, 20}, {4, 2, 4});
    if (roll) hero->MoveDown(true);
    for (int i = 0; i < 40 && bar->GetNode().Position().z > -5; ++i) {
      bar->GetNode().localPosition.z -= 1.0f;  // 60 units per second of track
      scene.Frame(kFrame);
    }
    EXPECT_EQ(Modules::statusGame, roll ? StatusGame::play : StatusGame::over)
        << (roll ? "rolling" : "standing");
    scene.DestroyImmediate(&bar->GetNode());
    FramesUntil([&] { return !hero->isDown; });
  }
}

}  // namespace
}  // namespace dashra::test
