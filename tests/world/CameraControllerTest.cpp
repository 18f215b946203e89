// The follow camera: hand-over from its own animation, the height rule under ceilings, levelling
// for flights, keeping the hero in the picture, parking.

#include <cmath>

#include "../hero/HeroFixture.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Camera.hpp"
#include "world/CameraController.hpp"

namespace dashra::test {
namespace {

// The follow camera is tested from outside: a test moves the hero or names another node to follow,
// runs frames until the motion settles, and reads the camera's position or the hero's place in its
// picture. The fixture gives the camera its authored offset and tilt and runs it past the
// hand-over, so most tests begin with a camera that already follows. The hand-over test winds that
// back and goes through it again with an animator.
class CameraControllerTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    BuildHero();
    // Without simulation the hero stays where a test puts it, even 30 units up.
    body->simulated = false;
    camNode = scene.CreateNode("Camera");
    // Expected values below build on this pose: 8 above, 12 behind, turned down 15 degrees.
    camNode->localPosition = {0, 8, -12};
    camNode->SetLocalEulerAngles({15, 0, 0});
    cam = camNode->AddComponent<CameraController>();
    Modules::statusGame = StatusGame::play;
    Frames(10);  // hands over at once without an animation of its own
  }
  // Where the hero's feet are in the camera's picture: degrees below the middle, and degrees to the
  // right of it.
  Vector2 HeroInPicture() const {
    // The inverse rotation turns the offset into the camera's own axes, where z is depth, so each
    // angle is an atan2 against z. The y part is negated to make below the middle positive. For
    // the authored pose and a hero at the origin this gives about 18.7 and 0. Mind the order: x of
    // the result is the vertical angle, y the sideways one.
    Vector3 seen = camNode->Rotation().Inverse() * (heroNode->Position() - camNode->Position());
    return {std::atan2(-seen.y, seen.z) / kDegToRad, std::atan2(seen.x, seen.z) / kDegToRad};
  }
  Node* camNode = nullptr;
  CameraController* cam = nullptr;
};

TEST_F(CameraControllerTest, LevelledForAFlightTheCameraComesDownAndTheHeroKeepsItsPlaceInThePicture) {
  // The authored view (8 above, 12 behind, turned down 15) shows the feet 33.69 - 15 below the middle.
  const float authored = std::atan2(8.0f, 12.0f) / kDegToRad - 15;
  heroNode->localPosition = {0, 20, 0};
  // The height has to change with the tilt to hold the same angle: level and 12 behind, the camera
  // would be only about 4.1 above the feet, as 12 * tan(18.69) = 4.06. The list ends at 15 again
  // to show that the way back leaves no offset.
  for (float tilt : {15.0f, 5.0f, 0.0f, 15.0f}) {
    cam->deltaAngle.x = tilt;
    Frames(240);
    EXPECT_NEAR(camNode->EulerAngles().x, tilt, 0.01f);
    EXPECT_NEAR(HeroInPicture().x, authored, 0.05f) << "tilt " << tilt;
  }
  EXPECT_NEAR(camNode->Position().y, 28, 0.01f) << "back at the authored height";
}

TEST_F(CameraControllerTest, AFallOrALaneChangeNeverTakesTheHeroOutOfThePicture) {
  Camera* lens = camNode->AddComponent<Camera>();
  lens->fieldOfView = 60;
  Screen::width = 540;
  Screen::height = 960;
  // Half the sideways view, from the 30 degrees of half the upright view and the screen's shape:
  // tan(30) * 540 / 960 = 0.325, about 18 degrees.
  const float halfWidth = std::atan(std::tan(30 * kDegToRad) * 540 / 960) / kDegToRad;
  heroNode->localPosition = {0, 30, 0};
  Frames(240);
  float lowest = 0, widest = 0;
  // A fall of 30 at 60 units a second, then lane changes of 10 in a frame: the spring trails far.
  for (int frame = 0; frame < 180; ++frame) {
    Vector3 p = heroNode->localPosition;
    heroNode->localPosition =
        frame < 30 ? Vector3{p.x, p.y - 1, 0} : Vector3{frame % 40 < 20 ? -5.0f : 5.0f, 0, 0};
    scene.Frame(kFrame);
    // The angle grows downwards, so the lowest place in the picture is the largest value.
    lowest = std::max(lowest, HeroInPicture().x);
    widest = std::max(widest, std::fabs(HeroInPicture().y));
  }
  EXPECT_LT(lowest, 30) << "the feet stay above the bottom of the picture";
  EXPECT_LT(widest, halfWidth) << "the hero stays within the sides of the picture";
  // Guards the test itself: if the hero never came near the lower edge at 30 degrees, the check
  // above would prove nothing.
  EXPECT_GT(lowest, 25) << "the fall is fast enough to test the limit";
}

TEST_F(CameraControllerTest, BackFromAGateTheCameraGlidesToTheHeroItHasPassed) {
  camNode->AddComponent<Camera>();
  Node* gate = scene.CreateNode("GatePoint");
  // Following this point from 12 behind brings the camera to about z = 12, well past the hero at
  // the origin, so the way back is some 24 units.
  gate->localPosition = {0, 6, 24};
  cam->SetObjectFollow(gate);
  Frames(120);
  ASSERT_GT(camNode->Position().z, 5) << "the camera has gone past the hero";
  cam->SetObjectFollow(heroNode);
  float longestStep = 0, lowest = 1e9f;
  for (int frame = 0; frame < 120; ++frame) {
    Vector3 before = camNode->Position();
    scene.Frame(kFrame);
    longestStep = std::max(longestStep, (camNode->Position() - before).Length());
    lowest = std::min(lowest, camNode->Position().y);
  }
  // The whole way back in one frame would show here as a step of about 24.
  EXPECT_LT(longestStep, 2) << "no jump";
  EXPECT_GT(lowest, 7);
  EXPECT_NEAR(camNode->Position().z, -12, 0.01f);
}

TEST_F(CameraControllerTest, HandsOverWhenItsAnimationReachesTheRunState) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "CameraMenu";
  controller->defaultState = "CameraMenuIdle";
  controller->states = {{"CameraMenuIdle", 0, false, nullptr, {}}, {"CameraMenuRun", 0, false, nullptr, {}}};
  // The star lets the trigger lead to the run state from whichever state is playing.
  controller->transitions = {{"*", "TriPlay", "CameraMenuRun"}};
  auto* animator = camNode->AddComponent<Animator>();
  animator->controller = controller;
  animator->Play("CameraMenuIdle");
  // SetUp has already handed over, so the flag is cleared and the start repeated now that the
  // camera has an animator.
  cam->mesStartFollow = false;
  cam->CallStart();
  // Half a second in the idle state must not hand over; only the trigger below may.
  Frames(30);
  EXPECT_FALSE(cam->mesStartFollow);
  animator->SetTrigger("TriPlay");
  Frames(10);
  EXPECT_TRUE(cam->mesStartFollow);
  EXPECT_EQ(cam->objectFollow, heroNode);
  EXPECT_FALSE(animator->Enabled());
  // The hero stands at the origin, so the offset taken at the hand-over equals the camera's
  // authored position.
  EXPECT_EQ(cam->deltaPoint, (Vector3{0, 8, -12}));
}

TEST_F(CameraControllerTest, UnderACeilingTheCameraRisesLessThanTheHero) {
  ASSERT_TRUE(cam->mesStartFollow);
  struct Case {
    bool ceiling;
    float heroY, expectedY;
  };
  // (4 - (-1)) / 2.5 = 2 below the authored offset; at 14 or more the rule no longer applies.
  for (Case c :
       {Case{true, 4, 4 + 8 - 2.0f}, Case{true, 0, 8 - 0.4f}, Case{true, 14, 14 + 8}, Case{false, 4, 4 + 8},
        Case{true, -10, -10 + 8 - (-10 + 20.7f) / 2.5f}, Case{true, -5, -5 + 8}}) {
    // A ceiling is told to the camera by forbidding the hoverbike. Under it the offset shrinks by
    // (y + 1) / 2.5 at 0 and 4, and by (y + 20.7) / 2.5 at -10, which gives 4.28 and a camera at
    // -6.28. At -5 and at 14 the full offset of 8 holds.
    Modules::allowUseHoverbike = !c.ceiling;
    heroNode->localPosition = {0, c.heroY, 0};
    Frames(240);
    EXPECT_NEAR(camNode->Position().y, c.expectedY, 0.01f) << c.heroY << (c.ceiling ? " under" : " open");
  }
}

TEST_F(CameraControllerTest, FollowsSidewaysWithLagAndParksForAWhile) {
  heroNode->localPosition = {5, 0, 0};
  scene.Frame(kFrame);
  EXPECT_GT(camNode->Position().x, 0);
  EXPECT_LT(camNode->Position().x, 5);
  Frames(120);
  EXPECT_NEAR(camNode->Position().x, 5, 0.01f);
  // The parking lasts 1.5 s: after 60 frames, one second, the camera must be exactly at the point,
  // and after 60 more it must be following again. The last argument becomes timeFollow and stays
  // until ResetTimeFollow brings back 0.25.
  cam->SetPointAngle({0, 19.5f, -5.5f}, {25, 0, 0}, 1.5f, 1.0f);
  Frames(60);
  EXPECT_EQ(camNode->Position(), (Vector3{0, 19.5f, -5.5f})) << "parked";
  Frames(60);
  EXPECT_GT(camNode->Position().x, 0) << "following again";
  EXPECT_FLOAT_EQ(cam->timeFollow, 1.0f);
  cam->ResetTimeFollow();
  EXPECT_FLOAT_EQ(cam->timeFollow, 0.25f);
}

}  // namespace
}  // namespace dashra::test
