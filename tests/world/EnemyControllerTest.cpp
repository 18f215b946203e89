// The chaser: its fixed delay behind the hero, near and far moves with their sirens, the catch.

#include <memory>

#include "../hero/HeroFixture.hpp"
#include "platform/engine/AudioSource.hpp"
#include "world/EnemyController.hpp"

namespace dashra::test {
namespace {

class EnemyControllerTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    BuildHero();
    chaserNode = scene.CreateNode("Chaser");
    // Hiding the chaser acts on this child and not on the chaser's own node, which has to keep
    // running to bring itself back.
    scene.CreateNode("Mesh", chaserNode);
    chaser = chaserNode->AddComponent<EnemyController>();
    chaser->pointZNear = -6;
    chaser->pointZFar = -30;
    Node* sound = scene.CreateNode("Sound");
    source = sound->AddComponent<AudioSource>();
    Modules::audioSource = {source};
    near = std::make_shared<AudioClip>(AudioClip{"near", 100, std::vector<float>(100, 0)});
    far = std::make_shared<AudioClip>(AudioClip{"far", 100, std::vector<float>(100, 0)});
    Modules::audioPoNear = near;
    Modules::audioPoFar = far;
    Modules::statusGame = StatusGame::play;
    hero->ReStart();
    hero->CancelInvoke();  // the chaser's distance is set by each test
    // Comes after both Z points are set, because the restart places the chaser at pointZNear.
    chaser->ReStart(false);
  }
  Node* chaserNode = nullptr;
  EnemyController* chaser = nullptr;
  AudioSource* source = nullptr;
  std::shared_ptr<const AudioClip> near, far;
};

TEST_F(EnemyControllerTest, RetracesTheHeroTenStepsLate) {
  EXPECT_FLOAT_EQ(chaserNode->Position().z, -6);
  std::vector<float> heroX;
  for (int step = 1; step <= 30; ++step) {
    heroNode->localPosition.x = step * 0.1f;
    scene.FixedStep();
    // Read back after the step, since the hero's own step may move him from the x set above.
    heroX.push_back(heroNode->Position().x);
    // With a delay of ten, steps 1 to 9 leave x at 0. Step 10 takes heroX[0], recorded in step 1,
    // and step 30 takes heroX[20], recorded in step 21.
    if (step < chaser->timeDelayFollow) {
      EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, 0) << "still at its spot in step " << step;
    } else {
      // The oldest of the ten recorded positions.
      EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, heroX[step - chaser->timeDelayFollow]) << step;
      EXPECT_FLOAT_EQ(chaser->pointNewEnemy.z, -6);
    }
  }
}

TEST_F(EnemyControllerTest, WithTheChaserFarAStumbleBringsItNearWithOneSiren) {
  Modules::distanceEnemy = 2;
  scene.Frame(kFrame);
  EXPECT_EQ(source->clip, far);
  Frames(200);
  EXPECT_FLOAT_EQ(chaserNode->Position().z, -30);
  EXPECT_FALSE(chaserNode->Child(0)->ActiveSelf()) << "hidden when far";
  source->Stop();
  // With the clip cleared, a clip found here later must come from a new siren.
  source->clip = nullptr;
  Modules::distanceEnemy = 1;
  scene.Frame(kFrame);
  EXPECT_EQ(source->clip, near);
  EXPECT_TRUE(chaserNode->Child(0)->ActiveSelf());
  EXPECT_FLOAT_EQ(chaser->speedMove, 15 * Modules::speedGame);
  // The move is also measured by distance: one frame covers 15 * speedGame * kFrame, so it scales
  // with frame time.
  float z = chaserNode->Position().z;
  scene.Frame(kFrame);
  EXPECT_NEAR(chaserNode->Position().z - z, 15 * Modules::speedGame * kFrame, 1e-4f);
  source->Stop();
  source->clip = nullptr;
  // Leaves time for the 24 units from -30 to -6, where the chaser must stop and not run past.
  Frames(200);
  EXPECT_FLOAT_EQ(chaserNode->Position().z, -6);
  EXPECT_EQ(source->clip, nullptr) << "the siren sounds once";
}

TEST_F(EnemyControllerTest, ACatchStartsNoMoveAndTheChaserClosesIn) {
  Modules::distanceEnemy = 1;
  // The catch takes distanceEnemy from 1 to 0. That change must not count as a near or far move,
  // so z stays at -6 and overGame is set instead.
  hero->ColliderWithBarrier(TypeFalling::policeCatch);
  scene.Frame(kFrame);
  EXPECT_EQ(Modules::distanceEnemy, 0);
  EXPECT_FALSE(chaser->mesMoveNearFar);
  EXPECT_FLOAT_EQ(chaserNode->Position().z, -6);
  EXPECT_TRUE(chaser->overGame);
}

TEST_F(EnemyControllerTest, NothingIsRecordedOutsideARun) {
  for (StatusGame s : {StatusGame::menu, StatusGame::start, StatusGame::pause}) {
    Modules::statusGame = s;
    scene.FixedStep();
    EXPECT_TRUE(chaser->stepHero.empty());
  }
  // Back in play, so only the zero time scale can keep the list empty.
  Modules::statusGame = StatusGame::play;
  Time::timeScale = 0;
  scene.Frame(kFrame);
  EXPECT_TRUE(chaser->stepHero.empty());
  // The time scale is static state shared with later tests, so it is put back here.
  Time::timeScale = 1;
}

}  // namespace
}  // namespace dashra::test
