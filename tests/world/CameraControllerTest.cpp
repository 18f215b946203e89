// The follow camera: hand-over from its own animation, the height rule under ceilings, parking.

#include "../hero/HeroFixture.hpp"
#include "platform/engine/Animator.hpp"
#include "world/CameraController.hpp"

namespace dashra::test {
namespace {

class CameraControllerTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    BuildHero();
    body->simulated = false;
    camNode = scene.CreateNode("Camera");
    camNode->localPosition = {0, 8, -12};
    camNode->SetLocalEulerAngles({15, 0, 0});
    cam = camNode->AddComponent<CameraController>();
    Modules::statusGame = StatusGame::play;
    Frames(10);  // hands over at once without an animation of its own
  }
  Node* camNode = nullptr;
  CameraController* cam = nullptr;
};

TEST_F(CameraControllerTest, HandsOverWhenItsAnimationReachesTheRunState) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "CameraMenu";
  controller->defaultState = "CameraMenuIdle";
  controller->states = {{"CameraMenuIdle", 0, false, nullptr, {}}, {"CameraMenuRun", 0, false, nullptr, {}}};
  controller->transitions = {{"*", "TriPlay", "CameraMenuRun"}};
  auto* animator = camNode->AddComponent<Animator>();
  animator->controller = controller;
  animator->Play("CameraMenuIdle");
  cam->mesStartFollow = false;
  cam->CallStart();
  Frames(30);
  EXPECT_FALSE(cam->mesStartFollow);
  animator->SetTrigger("TriPlay");
  Frames(10);
  EXPECT_TRUE(cam->mesStartFollow);
  EXPECT_EQ(cam->objectFollow, heroNode);
  EXPECT_FALSE(animator->Enabled());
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
