// The world bend wanders between its bounds during play only, and never with the setting off.

#include "../hero/HeroFixture.hpp"
#include "world/CurvedController.hpp"

namespace dashra::test {
namespace {

class CurvedControllerTest : public HeroWorld {
 protected:
  CurvedController* Make() {
    Node* n = scene.CreateNode("Camera");
    auto* c = n->AddComponent<CurvedController>();
    c->maxXBend = 0.002f, c->minXBend = -0.002f;
    c->maxYBend = 0.003f, c->minYBend = 0.001f;
    c->maxXBias = 10, c->minXBias = 0;
    c->maxYBias = 5, c->minYBias = 0;
    c->speedXBend = c->speedYBend = {-0.0002f, 0.0002f};
    c->speedXBias = c->speedYBias = {-0.5f, 0.5f};
    return c;
  }
};

TEST_F(CurvedControllerTest, ValuesWanderWithinTheirBoundsInPlay) {
  Make();
  Modules::statusGame = StatusGame::play;
  RenderSettings& r = scene.renderSettings;
  // Both start outside the allowed range of -0.002 to 0.002, so the first sample replaces them.
  float minX = 1, maxX = -1;
  // Checking after each fixed step catches a value that leaves its bounds even for a single step.
  for (int i = 0; i < 3000; ++i) {
    scene.FixedStep();
    ASSERT_GE(r.curvedHorizontalBend, -0.002f);
    ASSERT_LE(r.curvedHorizontalBend, 0.002f);
    ASSERT_LE(r.curvedVerticalBend, 0.003f);
    ASSERT_GE(r.curvedHorizontalBias, 0.0f);
    ASSERT_LE(r.curvedVerticalBias, 5.0f);
    minX = std::min(minX, r.curvedHorizontalBend);
    maxX = std::max(maxX, r.curvedHorizontalBend);
  }
  // A bend stuck at 0 would pass the horizontal checks above, so the run must also get past half
  // of the limit on both sides.
  EXPECT_LT(minX, -0.001f);
  EXPECT_GT(maxX, 0.001f);
}

TEST_F(CurvedControllerTest, StandsStillOutsidePlayAndWithTheSettingOff) {
  Modules::statusGame = StatusGame::over;
  Make();
  for (int i = 0; i < 50; ++i) scene.FixedStep();
  EXPECT_EQ(scene.renderSettings.curvedHorizontalBend, 0.0f);
  // Switched off before the second controller exists, so it meets the setting from its first step.
  // The new scene has render settings of its own, and play status leaves the setting as the only
  // thing holding the values at 0.
  Modules::curvedWorld = 0;
  Modules::statusGame = StatusGame::play;
  Scene other;
  Node* n = other.CreateNode("Camera");
  n->AddComponent<CurvedController>()->maxXBend = 1;
  for (int i = 0; i < 50; ++i) other.FixedStep();
  EXPECT_EQ(other.renderSettings.curvedHorizontalBend, 0.0f);
  EXPECT_EQ(other.renderSettings.curvedVerticalBias, 0.0f);
}

}  // namespace
}  // namespace dashra::test
