/*
 * Checks the scenery components by stepping a small scene and reading back what they wrote. Fog
 * and spinners advance with FixedStep, while sky and particle tilt advance with Frame. Inputs
 * reach the components through their own fields and through the global Modules, Screen and Time
 * values, so the fixture resets Modules around each test. Results are read from the scene's render
 * settings, node rotations, and image or mesh colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Modules.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/ChangeHeightFog.hpp"
#include "world/RotateParticleSpeed.hpp"
#include "world/RotateQuads.hpp"
#include "world/RotateSkyBox.hpp"
#include "world/RotateZModels.hpp"

namespace dashra {
namespace {

// A power of two, so summed frame times stay exact: 160 frames make 10 s with no rounding drift.
constexpr float kFrame = 1.0f / 16;

// Compares what the two rotations do to the three unit axes, because a quaternion and its negation
// are the same turn but differ in every component.
void ExpectSameTurn(Quaternion actual, Quaternion expected, const char* what) {
  for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
    Vector3 a = actual * axis, e = expected * axis;
    EXPECT_NEAR(a.x, e.x, 1e-4) << what;
    EXPECT_NEAR(a.y, e.y, 1e-4) << what;
    EXPECT_NEAR(a.z, e.z, 1e-4) << what;
  }
}

class EnvironmentSceneryTest : public testing::Test {
 protected:
  void SetUp() override { Modules::ResetToDefaults(); }
  // Runs before the scene member is destroyed, so Modules drops its node pointers while the nodes
  // still exist. The screen size is global too, and the tilt test changes it.
  void TearDown() override {
    Modules::ResetToDefaults();
    Screen::width = 480;
    Screen::height = 800;
  }
  Scene scene;
};

// ---------------------------------------------------------------- balloon fog

struct FogRig {
  Node* hero;
  Node* backdrop;
  Image* picture;
  ChangeHeightFog* fog;
};

// Builds a fog that meets every condition for acting: a hero, a flight in progress and a backdrop.
// Nothing is applied until the caller runs a FixedStep.
FogRig MakeFogRig(Scene& scene) {
  FogRig rig;
  rig.hero = scene.CreateNode("Hero");
  Modules::mainCharacter = rig.hero;
  rig.backdrop = scene.CreateNode("FakeCity");
  rig.picture = rig.backdrop->AddComponent<Image>();
  rig.fog = scene.CreateNode("MainCamera")->AddComponent<ChangeHeightFog>();
  rig.fog->matBGFakeCity = rig.backdrop;
  rig.fog->colorOrigin = {0.8f, 0.6f, 0.4f, 1};
  Modules::statusGame = StatusGame::flyScene;
  return rig;
}

// The expected values follow share = 1 - height / 50, with start = 70 * share and end = 130 *
// share. At 40 the share is 0.2, giving start 14, while the end of 26 is raised to its floor of
// 30. Above 50 the start stays at 0. Below ground the distances keep growing (84 and 156 at -10),
// but alpha is capped at 1.
TEST_F(EnvironmentSceneryTest, BalloonFogClosesInWithTheHerosHeight) {
  struct Case {
    float height, start, end, alpha;
  };
  FogRig rig = MakeFogRig(scene);
  for (Case c : {Case{0, 70, 130, 1}, Case{25, 35, 65, 0.5f}, Case{40, 14, 30, 0.2f}, Case{50, 0, 30, 0},
                 Case{100, 0, 30, 0}, Case{-10, 84, 156, 1}}) {
    rig.hero->localPosition = {1, c.height, 0};
    scene.FixedStep();
    SCOPED_TRACE(c.height);
    EXPECT_NEAR(scene.renderSettings.fogStartDistance, c.start, 1e-4);
    EXPECT_NEAR(scene.renderSettings.fogEndDistance, c.end, 1e-4);
    EXPECT_NEAR(rig.picture->color.a, c.alpha, 1e-6);
    EXPECT_FLOAT_EQ(rig.picture->color.r, 0.8f);
    EXPECT_FLOAT_EQ(rig.picture->color.b, 0.4f);
  }
}

TEST_F(EnvironmentSceneryTest, BalloonFogActsOnlyWhenSwitchedOnDuringAFlightWithAHero) {
  FogRig rig = MakeFogRig(scene);
  rig.hero->localPosition = {0, 25, 0};
  // At height 25 a working fog would write 35, so a surviving 5 shows that the step wrote nothing.
  auto untouched = [&](const char* why) {
    scene.renderSettings.fogStartDistance = 5;
    scene.FixedStep();
    EXPECT_FLOAT_EQ(scene.renderSettings.fogStartDistance, 5) << why;
  };
  Modules::statusGame = StatusGame::play;
  untouched("not flying");
  // Each condition is restored before the next is broken, so each one alone must stop the fog.
  Modules::statusGame = StatusGame::flyScene;
  rig.fog->SetEnabled(false);
  untouched("switched off");
  rig.fog->SetEnabled(true);
  Modules::mainCharacter = nullptr;
  untouched("no hero");
  Modules::mainCharacter = rig.hero;
  scene.FixedStep();
  EXPECT_NEAR(scene.renderSettings.fogStartDistance, 35, 1e-4);
}

TEST_F(EnvironmentSceneryTest, ResetValueRestoresGroundFogAndBackdrop) {
  FogRig rig = MakeFogRig(scene);
  rig.hero->localPosition = {0, 50, 0};
  scene.FixedStep();
  ASSERT_FLOAT_EQ(rig.picture->color.a, 0);
  // Takes effect at once, with no step in between, and gives the same values as height 0.
  rig.fog->ResetValue();
  EXPECT_FLOAT_EQ(scene.renderSettings.fogStartDistance, 70);
  EXPECT_FLOAT_EQ(scene.renderSettings.fogEndDistance, 130);
  EXPECT_EQ(rig.picture->color, (Color{0.8f, 0.6f, 0.4f, 1}));
}

TEST_F(EnvironmentSceneryTest, BackdropIsTheHubPanelWhenUnsetAndMayBeAMeshTint) {
  FogRig rig = MakeFogRig(scene);
  rig.fog->matBGFakeCity = nullptr;
  Node* panel = scene.CreateNode("PanelFakeCity");
  auto* mesh = panel->AddComponent<MeshRenderer>();
  // Registered after the fog was created, so the fallback panel must be looked up late.
  Modules::panelFakeCity = panel;
  rig.hero->localPosition = {0, 25, 0};
  scene.FixedStep();
  EXPECT_NEAR(mesh->tint.a, 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(rig.picture->color.a, 1);  // the other backdrop is not this fog's
}

// ---------------------------------------------------------------- sky

TEST_F(EnvironmentSceneryTest, SkyTurnsWithTheGameClockUnlessEffectsAreLow) {
  auto* sky = scene.CreateNode("Sky")->AddComponent<RotateSkyBox>();
  for (int i = 0; i < 160; ++i) scene.Frame(kFrame);  // 10 s
  EXPECT_FLOAT_EQ(scene.renderSettings.skyRotation, 10);
  sky->speed = 3;
  scene.Frame(kFrame);
  // The angle is speed times the whole clock, not a running sum: adding one frame at speed 3 to
  // the earlier 10 would give 10.1875 instead of 30.1875.
  EXPECT_FLOAT_EQ(scene.renderSettings.skyRotation, 3 * 10.0625f);

  struct Case {
    int reducedEffect;
    bool turns;
  };
  for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    Modules::reducedEffect = c.reducedEffect;
    const float before = scene.renderSettings.skyRotation;
    scene.Frame(kFrame);
    EXPECT_EQ(scene.renderSettings.skyRotation != before, c.turns) << c.reducedEffect;
  }
  Modules::reducedEffect = 0;  // back to high: the angle follows the clock again
  scene.Frame(kFrame);
  EXPECT_FLOAT_EQ(scene.renderSettings.skyRotation, static_cast<float>(3 * Time::time));

  RenderSettings other;
  // With a material set, the angle must arrive there.
  sky->myMatSky = &other;
  scene.Frame(kFrame);
  EXPECT_FLOAT_EQ(other.skyRotation, static_cast<float>(3 * Time::time));
}

// ---------------------------------------------------------------- spinners

TEST_F(EnvironmentSceneryTest, SpinnersTurnAboutTheirOwnZAxisEachFixedStep) {
  Node* parent = scene.CreateNode("Stand");
  // The turned parent and tilted quad keep the quad's own z axis apart from the parent's and the
  // world's, so a spin about the wrong axis fails.
  parent->SetLocalEulerAngles({0, 90, 0});
  Node* quad = scene.CreateNode("Quad", parent);
  quad->SetLocalEulerAngles({30, 0, 0});
  const Quaternion rest = quad->localRotation;
  quad->AddComponent<RotateQuads>();
  for (int i = 0; i < 50; ++i) scene.FixedStep();  // 1 s
  ExpectSameTurn(quad->localRotation, rest * Quaternion::AngleAxis(100, {0, 0, 1}), "100 degrees in 1 s");
  quad->GetComponent<RotateQuads>()->speedRotate = -45;
  // 100 steps of 0.02 s at -45 degrees per second take 90 from the 100 already turned, leaving 10.
  for (int i = 0; i < 100; ++i) scene.FixedStep();  // 2 s back
  ExpectSameTurn(quad->localRotation, rest * Quaternion::AngleAxis(10, {0, 0, 1}), "then 90 back");
}

TEST_F(EnvironmentSceneryTest, TurntableSpinsOnlyWhileStartedAndStopsAtItsRestAngle) {
  Node* parent = scene.CreateNode("Tile");
  // This roll makes local and world angles differ, so restoring originAngle as a local rotation
  // would be caught.
  parent->SetLocalEulerAngles({0, 0, 20});
  Node* board = scene.CreateNode("Board", parent);
  auto* table = board->AddComponent<RotateZModels>();
  table->originAngle = {50, -215, -10};
  board->SetEulerAngles(table->originAngle);
  const Quaternion rest = board->localRotation;

  for (int i = 0; i < 10; ++i) scene.FixedStep();
  ExpectSameTurn(board->localRotation, rest, "not started");
  table->StartRotate();
  for (int i = 0; i < 25; ++i) scene.FixedStep();  // 0.5 s
  ExpectSameTurn(board->localRotation, rest * Quaternion::AngleAxis(50, {0, 0, 1}), "half a second");
  table->StopRotate();
  EXPECT_FALSE(table->startStatus);
  ExpectSameTurn(board->Rotation(), Quaternion::Euler(table->originAngle), "back at rest, in the world");
  for (int i = 0; i < 10; ++i) scene.FixedStep();
  ExpectSameTurn(board->Rotation(), Quaternion::Euler(table->originAngle), "stays");
}

// ---------------------------------------------------------------- particle tilt

TEST_F(EnvironmentSceneryTest, ParticleTiltFollowsTheWholeScreenRatio) {
  Node* node = scene.CreateNode("SpeedLines");
  // Kept inactive during assembly, so the tilt component starts with the particle system and its
  // base direction in place.
  node->SetActive(false);
  auto* lines = node->AddComponent<ParticleSystem>();
  lines->direction = {0, 0, 1};
  auto* tilt = node->AddComponent<RotateParticleSpeed>();
  node->SetActive(true);
  struct Case {
    int width, height;
    float numChange, angle;
  };
  // When width / height in whole numbers is 0, the angle is -120 - numChange; from 1 up it is -120
  // + numChange * 2 / 3. So 15 gives -135 or -110, and 3000 x 1000 turns no further than a square.
  // A height of 0 must not divide and counts as portrait.
  for (Case c : {Case{1080, 1920, 15, -135}, Case{1920, 1080, 15, -110}, Case{480, 800, 15, -135},
                 Case{800, 800, 15, -110}, Case{3000, 1000, 15, -110}, Case{1919, 1080, 0, -120},
                 Case{1080, 1920, 5, -125}, Case{1920, 1080, 5, -116.666667f}, Case{540, 0, 15, -135}}) {
    Screen::width = c.width;
    Screen::height = c.height;
    tilt->numChange = c.numChange;
    scene.Frame(kFrame);
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", numChange " << c.numChange);
    const Quaternion expected = Quaternion::Euler(0, c.angle, 0);
    ExpectSameTurn(node->Rotation(), expected, "world orientation");
    // The direction must be the base turned by the current angle alone; turning the previous
    // case's result again would add the angles up.
    Vector3 d = expected * Vector3{0, 0, 1};
    EXPECT_NEAR(lines->direction.x, d.x, 1e-4);
    EXPECT_NEAR(lines->direction.z, d.z, 1e-4);
  }
}

}  // namespace
}  // namespace dashra
