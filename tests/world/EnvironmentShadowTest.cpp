#include <gtest/gtest.h>

#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/ShadowBlob.hpp"
#include "world/ShadowFixed.hpp"

namespace dashra {
namespace {

constexpr float kFrame = 1.0f / 60;

// A character with its probe point 1 unit up, over a floor whose top is at y = 0, with the in-run
// container shown and the results container hidden.
class EnvironmentShadowTest : public testing::Test {
 protected:
  void SetUp() override {
    Modules::ResetToDefaults();
    Modules::statusGame = StatusGame::play;
    inRun = scene.CreateNode("ContainMainGame");
    results = scene.CreateNode("ContainHighScore");
    results->SetActive(false);
    Modules::containMainGame = inRun;
    Modules::containHighScore = results;
    blob = scene.CreateTemplateNode("ShadowBlob");
    blob->AddComponent<ShadowBlob>();
    floor = Box("Floor", kLayerTerrain, {0, -0.5f, 0}, {20, 1, 200});

    hero = scene.CreateNode("Hero");
    hero->layer = kLayerHero;
    hero->AddComponent<BoxCollider>()->size = {1, 2, 1};  // its own body is not ground
    probe = scene.CreateNode("Probe", hero);
    probe->localPosition = {0, 1, 0};
    shadow = hero->AddComponent<ShadowFixed>();
    shadow->fakeShadow = blob;
    shadow->pointRaycast = probe;
  }
  void TearDown() override { Modules::ResetToDefaults(); }

  Node* Box(const char* name, int layer, Vector3 position, Vector3 size) {
    Node* n = scene.CreateNode(name);
    n->layer = layer;
    n->localPosition = position;
    n->AddComponent<BoxCollider>()->size = size;
    return n;
  }
  void ExpectShadowAt(Vector3 p, const char* why) {
    ASSERT_NE(shadow->shadowShow, nullptr) << why;
    EXPECT_TRUE(shadow->shadowShow->ActiveInHierarchy()) << why;
    Vector3 at = shadow->shadowShow->Position();
    EXPECT_NEAR(at.x, p.x, 1e-5) << why;
    EXPECT_NEAR(at.y, p.y, 1e-5) << why;
    EXPECT_NEAR(at.z, p.z, 1e-5) << why;
  }
  bool ShadowShown() const { return shadow->shadowShow && shadow->shadowShow->ActiveInHierarchy(); }

  Scene scene;
  Node *inRun, *results, *blob, *floor, *hero, *probe;
  ShadowFixed* shadow;
};

TEST_F(EnvironmentShadowTest, ACopyOfTheBlobLiesJustAboveTheGroundUnderTheCharacter) {
  hero->localPosition = {2, 0.5f, 3};
  scene.Frame(kFrame);
  ExpectShadowAt({2, 0.1f, 3}, "first frame with ground");
  Node* copy = shadow->shadowShow;
  EXPECT_EQ(copy->Parent(), inRun);
  EXPECT_NE(copy->GetComponent<ShadowBlob>(), nullptr);
  EXPECT_EQ(copy->Rotation(), Quaternion::Identity());
  EXPECT_EQ(shadow->hit.collider, floor->GetComponent<BoxCollider>());
  EXPECT_NEAR(shadow->hit.point.y, 0, 1e-5);

  hero->localPosition = {-2, 3, 40};  // jumping: the shadow stays on the ground
  scene.Frame(kFrame);
  ExpectShadowAt({-2, 0.1f, 40}, "in the air");
  EXPECT_EQ(shadow->shadowShow, copy);  // moved, not remade
}

TEST_F(EnvironmentShadowTest, OnlyTheAllowedLayersCountAsGround) {
  Box("Train", kLayerBarrier, {0, 1, 10}, {2, 2, 6});    // roof at y = 2
  Box("Sign", kLayerDefault, {4, 1.5f, 10}, {2, 1, 2});  // top at y = 2, not ground
  Box("Glow", kLayerNight, {-4, 1.5f, 10}, {2, 1, 2});
  struct Case {
    float x;
    unsigned allow;
    float groundY;
  };
  const unsigned terrain = 1u << kLayerTerrain, barrier = 1u << kLayerBarrier;
  for (Case c : {Case{0, terrain | barrier, 2}, Case{0, terrain, 0}, Case{4, terrain | barrier, 0},
                 Case{-4, terrain | barrier, 0}, Case{-4, 1u << kLayerNight, 2}}) {
    shadow->colliderAllow = c.allow;
    hero->localPosition = {c.x, 3, 10};
    scene.Frame(kFrame);
    SCOPED_TRACE(testing::Message() << "x " << c.x << " mask " << c.allow);
    ExpectShadowAt({c.x, c.groundY + 0.1f, 10}, "ground below");
  }
}

TEST_F(EnvironmentShadowTest, NoGroundWithinFiftyUnitsHidesTheShadowUntilGroundReturns) {
  scene.Frame(kFrame);
  Node* copy = shadow->shadowShow;
  ASSERT_NE(copy, nullptr);
  Box("Deep", kLayerTerrain, {0, -60, 300}, {20, 1, 20});        // 60 below the probe
  Box("Shallow", kLayerTerrain, {0, -48.5f, 400}, {20, 1, 20});  // its top 49 below the probe
  hero->localPosition = {0, 0, 300};
  scene.Frame(kFrame);
  EXPECT_FALSE(ShadowShown());
  EXPECT_EQ(shadow->shadowShow, copy);  // kept for later
  hero->localPosition = {0, 0, 400};
  scene.Frame(kFrame);
  ExpectShadowAt({0, -47.9f, 400}, "ground at 49");
  EXPECT_EQ(shadow->shadowShow, copy);
}

TEST_F(EnvironmentShadowTest, AGapBeforeTheFirstGroundMakesNoCopy) {
  hero->localPosition = {0, 0, 500};
  for (int i = 0; i < 3; ++i) scene.Frame(kFrame);
  EXPECT_EQ(shadow->shadowShow, nullptr);
  hero->localPosition = {0, 0, 0};
  scene.Frame(kFrame);
  ExpectShadowAt({0, 0.1f, 0}, "ground found");
}

TEST_F(EnvironmentShadowTest, ContainersAndTheBonusRoadDecideWhetherItShows) {
  scene.Frame(kFrame);
  Node* copy = shadow->shadowShow;
  ASSERT_NE(copy, nullptr);

  Modules::statusGame = StatusGame::bonusEffect;
  scene.Frame(kFrame);
  EXPECT_FALSE(copy->ActiveSelf());
  Modules::statusGame = StatusGame::play;
  scene.Frame(kFrame);
  EXPECT_TRUE(copy->ActiveSelf());

  inRun->SetActive(false);  // neither container shows: the shadow is left as it is
  Modules::statusGame = StatusGame::bonusEffect;
  hero->localPosition = {3, 0, 0};
  scene.Frame(kFrame);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_NEAR(copy->Position().x, 0, 1e-6);
}

TEST_F(EnvironmentShadowTest, OnTheResultsPageTheCopyLivesInTheResultsContainer) {
  results->SetActive(true);
  scene.Frame(kFrame);
  ASSERT_NE(shadow->shadowShow, nullptr);
  EXPECT_EQ(shadow->shadowShow->Parent(), results);

  Modules::containMainGame = nullptr;  // a missing container is simply not shown
  Modules::containHighScore = nullptr;
  scene.Frame(kFrame);
}

TEST_F(EnvironmentShadowTest, RemoveHideAndShowTheCopy) {
  scene.Frame(kFrame);
  ASSERT_NE(shadow->shadowShow, nullptr);
  shadow->SetActiveShadow(false);
  EXPECT_FALSE(ShadowShown());
  shadow->SetActiveShadow(true);
  EXPECT_TRUE(ShadowShown());

  shadow->RemoveShadow();
  EXPECT_EQ(shadow->shadowShow, nullptr);
  EXPECT_EQ(inRun->ChildCount(), 1u);  // deferred: gone at the end of the frame
  scene.Frame(kFrame);
  // The next frame with ground makes a new copy; the old one is gone.
  ASSERT_NE(shadow->shadowShow, nullptr);
  EXPECT_EQ(inRun->ChildCount(), 1u);
  shadow->RemoveShadow();
  shadow->RemoveShadow();  // twice is harmless
  shadow->SetActiveShadow(true);
}

TEST_F(EnvironmentShadowTest, ACopyDestroyedByOthersIsForgottenAndRemade) {
  scene.Frame(kFrame);
  ASSERT_NE(shadow->shadowShow, nullptr);
  scene.Destroy(shadow->shadowShow);  // for instance with all children of its container
  scene.Frame(kFrame);
  // Destroyed at the end of the last frame, remade in this one.
  EXPECT_EQ(shadow->shadowShow, nullptr);
  scene.Frame(kFrame);
  ExpectShadowAt({0, 0.1f, 0}, "remade");
  EXPECT_EQ(inRun->ChildCount(), 1u);

  // The character goes first: its shadow stays where it was and is nobody's.
  Node* copy = shadow->shadowShow;
  scene.DestroyImmediate(hero);
  scene.Frame(kFrame);
  EXPECT_EQ(inRun->Child(0), copy);
  scene.DestroyImmediate(copy);
}

TEST_F(EnvironmentShadowTest, ACopiedCharacterMakesItsOwnShadow) {
  scene.Frame(kFrame);
  Node* first = shadow->shadowShow;
  Node* twin = scene.Instantiate(*hero, nullptr);
  twin->localPosition = {4, 0, 0};
  auto* twinShadow = twin->GetComponent<ShadowFixed>();
  EXPECT_EQ(twinShadow->shadowShow, nullptr);
  EXPECT_EQ(twinShadow->pointRaycast, twin->Find("Probe"));
  scene.Frame(kFrame);
  ASSERT_NE(twinShadow->shadowShow, nullptr);
  EXPECT_NE(twinShadow->shadowShow, first);
  EXPECT_NEAR(twinShadow->shadowShow->Position().x, 4, 1e-5);
  ExpectShadowAt({0, 0.1f, 0}, "the first keeps its own");
}

}  // namespace
}  // namespace dashra
