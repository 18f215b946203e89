// The hero's probes: the ground under the middle lane (the track's resume point), the ground near
// the hero, and the ceiling that forbids the hoverbike.

#include "HeroFixture.hpp"

namespace dashra::test {
namespace {

// Hangs the hero at height 12 with gravity off, so that the probes look down on whatever a test
// builds below and the hero does not sink between calls. Tests add or remove boxes, given by
// centre and size, then call the probe directly and compare heights or flags.
class GroundProbeTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    BuildHero();
    heroNode->localPosition = {0, 12, 0};
    body->useGravity = false;
    Frames(1);
  }
};

// The crates' tops are at 1, 2 and 3; the probe passes through them to the floor's top at 0.
TEST_F(GroundProbeTest, ThreeStackedPartsThatAreNotGroundGiveTheGroundBelow) {
  AddBarrier(scene, "Crate1", {0, 0.5f, 0}, {2, 1, 2});
  AddBarrier(scene, "Crate2", {0, 1.5f, 0}, {2, 1, 2});
  AddBarrier(scene, "Crate3", {0, 2.5f, 0}, {2, 1, 2});
  EXPECT_FLOAT_EQ(hero->GetGroundNear(), 0.0f);
}

TEST_F(GroundProbeTest, PartsMarkedNeverDestroyCountAsGround) {
  AddBarrier(scene, "Crate1", {0, 0.5f, 0}, {2, 1, 2});
  // Centre 2 and height 2 put the roof's top at 3. The crate above, with its top at 4, is passed
  // through.
  AddBarrier(scene, "TrainRoof", {0, 2.0f, 0}, {2, 2, 2})->neverDestroy = true;
  AddBarrier(scene, "Crate3", {0, 3.5f, 0}, {2, 1, 2});
  EXPECT_FLOAT_EQ(hero->GetGroundNear(), 3.0f);
}

TEST_F(GroundProbeTest, AGapGivesTheLastHeightFoundOrZero) {
  scene.DestroyImmediate(floor);
  EXPECT_FLOAT_EQ(hero->GetGroundNear(), 0.0f);
  // Not ground either, but its top at 4.5 + 0.5 = 5 is the last height found.
  AddBarrier(scene, "Ledge", {0, 4.5f, 0}, {2, 1, 2});
  EXPECT_FLOAT_EQ(hero->GetGroundNear(), 5.0f);
}

TEST_F(GroundProbeTest, SixPartsWithoutGroundEndOnTheLastOne) {
  // Crate i spans i to i + 1. The lowest crate, with its top at 1, and the floor are never
  // reached.
  for (int i = 0; i < 7; ++i) AddBarrier(scene, "Crate" + std::to_string(i), {0, 0.5f + i, 0}, {2, 1, 2});
  // Tops at 7, 6, 5, 4, 3, 2: the sixth cast is the last.
  EXPECT_FLOAT_EQ(hero->GetGroundNear(), 2.0f);
}

TEST_F(GroundProbeTest, GroundNearIsMeasuredFromTheProbePoint) {
  heroNode->localPosition = {0, 4.0f, 0};  // probe at 5.2 above the floor's top
  EXPECT_TRUE(hero->CheckNearGround(5.5f));
  heroNode->localPosition = {0, 4.5f, 0};  // 5.7
  EXPECT_FALSE(hero->CheckNearGround(5.5f));
  scene.DestroyImmediate(floor);
  EXPECT_TRUE(hero->CheckNearGround(5.5f)) << "nothing below counts as near";
}

TEST_F(GroundProbeTest, CeilingOnAnotherLayerForbidsTheHoverbikeAndDefaultDoesNot) {
  Modules::statusGame = StatusGame::play;
  Node* bridge = AddBox(scene, "Bridge", {0, 20, 0}, {10, 1, 10}, kLayerDefault);
  hero->CheckCeintBlock();
  EXPECT_TRUE(Modules::allowUseHoverbike);
  // The same box in the same place: just the layer changes, so it alone decides. Removing the box
  // lifts the ban again, so the flag follows each check and does not latch.
  bridge->layer = kLayerTerrain;
  hero->CheckCeintBlock();
  EXPECT_FALSE(Modules::allowUseHoverbike);
  scene.DestroyImmediate(bridge);
  hero->CheckCeintBlock();
  EXPECT_TRUE(Modules::allowUseHoverbike);
}

}  // namespace
}  // namespace dashra::test
