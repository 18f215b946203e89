// The authored track played in the real game: what a player meets at the start of a run, standing
// trains met head-on and from above, and the bonus road at the start speed and the highest.

#include <gtest/gtest.h>

#include <functional>

#include <cmath>

#include "core/GameLayers.hpp"
#include "platform/engine/Collider.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Time.hpp"
#include "support/CaseName.hpp"
#include "support/GameHarness.hpp"
#include "world/BarrierController.hpp"
#include "world/BarrierInformation.hpp"
#include "world/CreatePoolTerrains.hpp"
#include "world/TerrainController.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {
namespace {

// The first display among the catalogue's segments whose obstacle, body and body information
// `wanted` accepts.
const Node* FirstCatalogueDisplay(
    const std::function<bool(const Node&, const BarrierController&, const Node&, const BarrierInformation&)>& wanted) {
  auto* pool = Modules::poolTerrains ? Modules::poolTerrains->GetComponent<CreatePoolTerrains>() : nullptr;
  if (!pool) return nullptr;
  for (Node* segment : pool->listTypeTerrain)
    if (Node* displays = segment->FindChild("Displays"))
      for (auto& display : displays->Children()) {
        auto* barrier = display->GetComponent<BarrierController>();
        Node* body = display->FindChild("Body");
        auto* info = body ? body->GetComponent<BarrierInformation>() : nullptr;
        if (barrier && info && wanted(*display, *barrier, *body, *info)) return display.get();
      }
  return nullptr;
}

// A standing train of the catalogue (a body that may be run along, with or without a ramp of
// steps), the first the segments hold.
const Node* CatalogueTrain(bool ramp) {
  return FirstCatalogueDisplay([ramp](const Node& display, const BarrierController& barrier, const Node&,
                                      const BarrierInformation& info) {
    return barrier.speedMove == 0 && info.typeBarrier == TypeBarrier::neverFall &&
           (display.FindChild("Step0") != nullptr) == ramp;
  });
}

// Clears the shown track and stands a copy of the train in the middle lane, its near end `ahead`
// units in front of the hero; returns the copy.
Node* StandAhead(const Node& train, float ahead) {
  TerrainController* track = TerrainController::Current();
  for (TerrainInformation* shown : track->listShowTerrain)
    for (Node* display : shown->listDisplays) display->SetActive(false);
  float length = train.GetComponent<BarrierController>()->lengthBarrier;
  float z = ahead + 0.5f * length;
  // Under the segment it stands on, so that it goes when that segment goes.
  TerrainInformation* on = track->listShowTerrain.front();
  for (TerrainInformation* shown : track->listShowTerrain)
    if (std::fabs(shown->GetNode().Position().z - z) < std::fabs(on->GetNode().Position().z - z)) on = shown;
  Node* copy = Scene::Current()->Instantiate(train, on->GetNode().FindChild("Displays"), {0, 0, z});
  copy->GetComponent<BarrierController>()->CallStart();
  return copy;
}

// Seconds until the hero, running straight on at the game speed, meets the first obstacle that
// stands within reach of its body in any lane (or only in the middle one): oncoming ones drive at
// it once within range.
double SecondsToFirstObstacle(bool middleOnly = false) {
  float run = TerrainController::Current()->numEditSpeed * Modules::speedGame;
  double first = 1e9;
  for (Collider* part : Scene::Current()->Physics().OverlapBox(
           {0, 3.5f, 150}, {middleOnly ? 0.5f : 5.5f, 3.5f, 150}, 1u << kLayerBarrier, false)) {
    if (!part->GetNode().ActiveInHierarchy()) continue;
    float near = part->bounds().Min().z;
    auto* whole = part->GetNode().GetComponentInParent<BarrierController>();
    float drive = whole ? -whole->speedMove * Modules::speedGame / Time::fixedDeltaTime : 0;
    float still = std::max(0.0f, near - Modules::rangeRunObj);  // ahead of its driving range it stands
    first =
        std::min(first, static_cast<double>(still / run + (near - still) / (run + std::max(drive, 0.0f))));
  }
  return first;
}

// The guided first run keeps every obstacle away; a player past it sees the track as it is.
void ShowTheTrackPastTheGuidedRun() {
  Modules::gameGuide = "NO";
  TerrainController::Current()->ResetTerrain();
}

float HeroX() {
  return Modules::mainCharacter->Position().x;
}
float HeroY() {
  return Modules::mainCharacter->Position().y;
}

// The game speeds of a run: its start and the cap.
class StandingTrain : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    game.Launch();
    game.StartRun();
    game.Seconds(0.5);
    Modules::speedGame = GetParam();
  }
  // The hero is on the roof when the train's far quarter passes under it, and it runs on past the
  // train's end, in its lane.
  void ExpectToRunAlongTheRoof(const Node* train) {
    float length = train->GetComponent<BarrierController>()->lengthBarrier;
    ASSERT_TRUE(game.RunUntil(
        [&] { return Modules::statusGame != StatusGame::play || Distance(train) < -0.75f * length; }, 5));
    ASSERT_EQ(Modules::statusGame, StatusGame::play) << "crashed into the train";
    EXPECT_NEAR(HeroY(), 4, 0.1f) << "the hero is not on the roof";
    EXPECT_EQ(GameHarness::Hero()->statusHero, StatusHero::run);
    game.RunUntil([&] { return Modules::statusGame != StatusGame::play || Distance(train) < -length - 10; },
                  5);
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << "crashed coming off the train";
    EXPECT_NEAR(HeroX(), 0, 0.05f);
  }
  // The near end of the train, relative to the hero.
  float Distance(const Node* train) const {
    return train->Position().z - 0.5f * train->GetComponent<BarrierController>()->lengthBarrier;
  }
  GameHarness game;
};

TEST_P(StandingTrain, RunningIntoItsFrontIsAHeadOnCrashInTheLane) {
  const Node* train = CatalogueTrain(false);
  ASSERT_NE(train, nullptr) << "the catalogue has no standing train without a ramp";
  StandAhead(*train, 40);
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame != StatusGame::play; }, 5))
      << "ran through the train";
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(GameHarness::Hero()->typeCollider, TypeCollider::front);
  EXPECT_EQ(GameHarness::Hero()->statusHero, StatusHero::fallA);
  game.Seconds(1);
  EXPECT_NEAR(HeroX(), 0, 0.05f) << "the crash threw the hero out of its lane";
}

TEST_P(StandingTrain, JumpingOntoItsTopRunsOn) {
  const Node* train = CatalogueTrain(false);
  ASSERT_NE(train, nullptr);
  Node* copy = StandAhead(*train, 40);
  float speed = TerrainController::Current()->numEditSpeed * Modules::speedGame;
  // A jump taken a quarter second before the front clears its 4-unit height.
  ASSERT_TRUE(game.RunUntil([&] { return Distance(copy) < 0.25f * speed; }, 5));
  game.Key(KeyCode::upArrow);
  ExpectToRunAlongTheRoof(copy);
}

TEST_P(StandingTrain, ItsRampLeadsOntoItsTop) {
  const Node* train = CatalogueTrain(true);
  ASSERT_NE(train, nullptr) << "the catalogue has no standing train with a ramp";
  ExpectToRunAlongTheRoof(StandAhead(*train, 40));
}

INSTANTIATE_TEST_SUITE_P(Speeds, StandingTrain, ::testing::Values(0.78f, 1.5f));

// The obstacles a player jumps or rolls past, each judged by its collidable part: how wide it
// stands and how high its bottom lies.
struct PassCase {
  const char* name;
  bool wide;      // across all three lanes
  bool overhead;  // at head height: rolled under; otherwise low: jumped
  KeyCode key;
};

// The first obstacle of the catalogue of that kind.
const Node* CatalogueObstacle(const PassCase& c) {
  return FirstCatalogueDisplay([&c](const Node& display, const BarrierController& barrier, const Node& body,
                                    const BarrierInformation& info) {
    if (barrier.speedMove != 0 || info.typeBarrier != TypeBarrier::normal || info.isWallLeft || info.isWallRight ||
        display.ChildCount() > 2)
      return false;
    float bottom = body.localPosition.y - 0.5f * body.localScale.y;
    return (body.localScale.x > 10) == c.wide && (bottom > 1.0f) == c.overhead;
  });
}

class PassingObstacles : public ::testing::TestWithParam<std::tuple<PassCase, float>> {};

// A player who jumps a low obstacle, or rolls under one at head height, a quarter second before
// it, runs on past it at the start speed and at the cap.
TEST_P(PassingObstacles, TheMoveItAsksForTakesTheHeroPast) {
  auto [c, speed] = GetParam();
  GameHarness game;
  game.Launch();
  game.StartRun();
  game.Seconds(0.5);
  Modules::speedGame = speed;
  const Node* obstacle = CatalogueObstacle(c);
  ASSERT_NE(obstacle, nullptr) << "the catalogue has no " << c.name;
  Node* copy = StandAhead(*obstacle, 40);
  float run = TerrainController::Current()->numEditSpeed * speed;
  auto distance = [&] { return copy->Position().z - 0.5f * copy->GetComponent<BarrierController>()->lengthBarrier; };
  ASSERT_TRUE(game.RunUntil([&] { return distance() < 0.25f * run; }, 5));
  game.Key(c.key);
  game.RunUntil([&] { return Modules::statusGame != StatusGame::play || distance() < -10; }, 5);
  EXPECT_EQ(Modules::statusGame, StatusGame::play) << "crashed into the " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PassingObstacles,
    ::testing::Combine(::testing::Values(PassCase{"low obstacle", false, false, KeyCode::upArrow},
                                         PassCase{"obstacle at head height", false, true, KeyCode::downArrow},
                                         PassCase{"low obstacle across the road", true, false, KeyCode::upArrow},
                                         PassCase{"span across the road", true, true, KeyCode::downArrow}),
                       ::testing::Values(0.78f, 1.5f)),
    [](const auto& info) {
      return testing::CaseName(std::get<0>(info.param).name) +
             (std::get<1>(info.param) < 1 ? "_at_the_start_speed" : "_at_the_cap");
    });

// A first run starts on a calm stretch: nothing to meet for two seconds, and the middle lane the
// hero starts in stays free for five, while the chaser is still close behind.
TEST(TrackOpening, AFirstRunCanBeRunStraightOnForFiveSeconds) {
  GameHarness game;
  game.Launch();
  ShowTheTrackPastTheGuidedRun();
  game.StartRun();
  EXPECT_GE(SecondsToFirstObstacle(), 2.0);
  EXPECT_GE(SecondsToFirstObstacle(true), 5.0);
  game.Seconds(5);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_NEAR(HeroX(), 0, 0.01f);
  EXPECT_EQ(GameHarness::Hero()->statusHero, StatusHero::run);
}

// Wherever a run ends, in whichever scene, slot and place along it, the run that resumes there
// meets nothing for two seconds: neither the obstacle that ended the last run nor any other.
TEST(TrackOpening, EveryResumePointStartsOnAFreeStretch) {
  GameHarness game;
  game.Launch();
  Modules::gameGuide = "NO";
  TerrainController* track = TerrainController::Current();
  auto* pool = Modules::poolTerrains->GetComponent<CreatePoolTerrains>();
  for (int scene : track->listIndexScenesNormal) {
    int slots = static_cast<int>(pool->listSceneTerrain[scene].listTerrain.size());
    for (int slot = 0; slot < slots; ++slot)
      for (float into :
           {5.0f, 40.0f, 75.0f, 90.0f}) {  // how far the hero ran into the segment (90: the next one)
        Modules::indexTypeTerrain = scene;
        Modules::indexRunTerrain = slot;
        Modules::pointRunTerrain = 40 - into;
        Modules::listCodeTerrain.clear();
        track->ResetTerrain();
        std::string ended = track->listShowTerrain.front()->codeTerrain;
        Modules::UpdateIndexRunTerrain();
        track->ResetTerrain();
        game.Frames(3);  // the segments beyond the first are set up over the next frames
        EXPECT_GE(SecondsToFirstObstacle(), 2.0)
            << "a run ended " << into << " units into " << ended << " (scene " << scene << ", slot " << slot
            << ") resumes at slot " << Modules::indexRunTerrain << " ("
            << track->listShowTerrain.front()->codeTerrain << " at " << Modules::pointRunTerrain << ")";
      }
  }
}

// Whether the reward of a bonus road has been handed out: the stocks it adds to.
int Stocks() {
  return Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart + Modules::totalScoreBooster;
}

class BonusRoad : public ::testing::TestWithParam<std::tuple<float, unsigned long long>> {};

// The hero takes the bonus road at the run's start speed and at the cap and runs it straight down
// the middle, as a player who does nothing would: it must reach the reward at the end instead of
// dropping through a tile.
TEST_P(BonusRoad, RunningStraightOnReachesTheRewardAtEverySpeed) {
  auto [speed, seed] = GetParam();
  GameHarness game(seed);
  game.Launch();
  game.StartRun();
  Modules::speedGame = speed;
  int before = Stocks();
  GameHarness::Hero()->RunFunctionItem(TypeItems::roadBonus, 0, false);
  ASSERT_TRUE(
      game.RunUntil([] { return Modules::startBonusRoad || Modules::statusGame == StatusGame::play; }, 15))
      << "the bonus road never turned forward";
  float lowest = 0;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        if (Modules::useBonus && Modules::statusGame == StatusGame::play)
          lowest = std::min(lowest, Modules::mainCharacter->Position().y);
        return !Modules::useBonus;
      },
      40))
      << "the bonus road never ended";
  EXPECT_GT(Stocks(), before) << "the road ended without its reward; the hero sank to y = " << lowest;
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndSeeds, BonusRoad,
                         ::testing::Combine(::testing::Values(0.78f, 1.5f),  // the start speed and the cap
                                            ::testing::Values(1ULL, 2ULL, 3ULL)));

}  // namespace
}  // namespace dashra
