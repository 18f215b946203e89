// Moving, recycling and scoring the track, the speed ramps and the scene switches.

#include "WorldScene.hpp"

#include "platform/engine/Text.hpp"

namespace dashra {
namespace {

// The cases build small scenes from templates, start a run and step it frame by frame. Where a
// test watches timers or the score, it sets numEditSpeed close to zero so that the track hardly
// moves meanwhile.
class Track : public WorldScene {
 protected:
  // The state is set before the rebuild because obstacles and pickups read it when they restart,
  // and outside play they would keep the start zone clear.
  void Play() {
    Modules::statusGame = StatusGame::play;
    track->ResetTerrain();
  }
  void Frame(float dt = 1.0f / 60) { scene.Frame(dt); }
};

// However far one step goes, the window of four slides by a single slot per frame: 0-3, then 1-4,
// then 2-5.
TEST_F(Track, AHugeFrameStepRecyclesOnlyOneSegmentPerFrame) {
  Template("A", 10);
  Scenes({{"A", "A", "A", "A", "A", "A", "A", "A"}});
  Play();
  track->numEditSpeed = 10000;  // far more than a segment's length per frame
  std::vector<int> before = ShownSlots(0);
  Frame();
  std::vector<int> after = ShownSlots(0);
  EXPECT_EQ(after, (std::vector<int>{1, 2, 3, 4}));
  Frame();
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(before, (std::vector<int>{0, 1, 2, 3}));
}

// The distance is 30 * 1.2 * 0.5 * 0.05 = 0.9. The segment moves by that amount towards -z and the
// score grows by the same amount.
TEST_F(Track, SegmentsMoveByGameSpeedTimesFactorTimesFrameTime) {
  Template("A", 100);
  Scenes({{"A", "A", "A", "A", "A"}});
  Play();
  track->numEditSpeed = 30;
  Modules::speedGame = 1.2f;
  Modules::speedAddMoreUse = 0.5f;
  Frame(0.05f);
  EXPECT_NEAR(track->listShowTerrain[0]->GetNode().Position().z, -30 * 1.2f * 0.5f * 0.05f, 1e-4);
  EXPECT_NEAR(Modules::scorePlayer, 30 * 1.2f * 0.5f * 0.05f, 1e-4);
}

// Three stages on one track: the menu holds it still, the bonus transition holds it while its
// panel is set, and runAffterDownBonus releases it although state and panel are unchanged.
TEST_F(Track, NothingMovesOutsidePlayOrBehindTheBonusTransition) {
  Template("A", 100);
  Scenes({{"A", "A", "A", "A", "A"}});
  track->ResetTerrain();
  Modules::statusGame = StatusGame::menu;
  Frame();
  EXPECT_FLOAT_EQ(track->listShowTerrain[0]->GetNode().Position().z, 0);
  Node* panel = scene.CreateNode("BonusPanel");
  Modules::panelBGEffectBonus = panel;
  Modules::statusGame = StatusGame::bonusEffect;
  Frame();
  EXPECT_FLOAT_EQ(track->listShowTerrain[0]->GetNode().Position().z, 0);
  Modules::runAffterDownBonus = true;
  Frame();
  EXPECT_LT(track->listShowTerrain[0]->GetNode().Position().z, 0);
}

TEST_F(Track, TheTutorialMovesButCountsNoScore) {
  Template("A", 100);
  Scenes({{"A", "A", "A", "A", "A"}});
  Modules::gameGuide = "YES";
  Play();
  Frame();
  EXPECT_LT(track->listShowTerrain[0]->GetNode().Position().z, 0);
  EXPECT_EQ(Modules::scorePlayer, 0);
}

struct ScoreCase {
  float score;
  const char* text;
};
class ScoreCounter : public testing::TestWithParam<ScoreCase> {};
// Short scores are padded to seven digits and longer ones are not cut. Halves round to the even
// neighbour, so 41.5 and 42.5 both give 42.
TEST_P(ScoreCounter, ShowsSevenDigitsOrMore) {
  EXPECT_EQ(TerrainController::FormatScore(GetParam().score), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Cases, ScoreCounter,
                         testing::Values(ScoreCase{0, "0000000"}, ScoreCase{42, "0000042"},
                                         ScoreCase{41.5f, "0000042"}, ScoreCase{42.5f, "0000042"},
                                         ScoreCase{9999999, "9999999"}, ScoreCase{12345678, "12345678"}));

TEST_F(Track, TheCounterShowsTheScoreEachFrame) {
  Template("A", 100);
  Scenes({{"A", "A", "A", "A", "A"}});
  Node* counter = scene.CreateNode("Score");
  auto* text = counter->AddComponent<Text>();
  Modules::textScorePlay = counter;
  Play();
  Modules::scorePlayer = 41.9f;
  // Keeps the distance added by this frame negligible, so the counter shows 41.9 rounded to 42 and
  // not a score changed by movement.
  track->numEditSpeed = 0.001f;
  Frame();
  EXPECT_EQ(text->text, "0000042");
}

// The limit is tested at the start of a step, not after adding. A step from 1.4995 may therefore
// reach 1.5005 and schedule another; that later one sets 1.5 and schedules nothing more.
TEST_F(Track, TheSpeedRampClampsOnceAndStops) {
  Template("A", 100);
  Scenes({{"A", "A", "A", "A", "A"}});
  Play();
  track->CancelInvoke("UpdateSpeedMap");  // the rebuild's own pending step
  Modules::speedGame = 1.4995f;
  track->UpdateSpeedMap();
  EXPECT_NEAR(Modules::speedGame, 1.5005f, 1e-5);
  EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));
  track->numEditSpeed = 0.001f;
  for (int i = 0; i < 31; ++i) Frame(0.1f);  // the next step, 3 s later, clamps
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.5f);
  EXPECT_FALSE(track->IsInvoking("UpdateSpeedMap"));
}

// Outside play the step leaves the speed alone but the ramp stays pending, so it is not lost when
// the state changes.
TEST_F(Track, TheSpeedRampOnlyRepeatsOutsidePlay) {
  Template("A", 100);
  Scenes({{"A", "A", "A", "A", "A"}});
  track->ResetTerrain();
  Modules::statusGame = StatusGame::over;
  float speed = Modules::speedGame;
  track->UpdateSpeedMap();
  EXPECT_EQ(Modules::speedGame, speed);
  EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));
}

TEST_F(Track, TheRampStepsEveryTimeChangeSpeedSeconds) {
  Template("A", 1000);
  Scenes({{"A", "A", "A", "A", "A"}});
  // Interval and step are set before Play, since the rebuild is what schedules the first ramp
  // step.
  track->timeChangeSpeed = 0.5f;
  track->stepSpeedMove = 0.01f;
  Play();
  track->numEditSpeed = 0.001f;
  for (int i = 0; i < 31; ++i) Frame(0.05f);  // 1.55 s: three steps, at 0.5, 1.0 and 1.5 s
  EXPECT_NEAR(Modules::speedGame, 0.78f + 0.03f, 1e-5);
}

// After 1.5 s at rest the speed rises by 0.75 every 0.25 s. Thirteen steps give 9.75, still under
// ten, so a fourteenth reaches 10.5 and ends the ramp at 1.5 + 13 * 0.25 = 4.75 s.
TEST_F(Track, TheReversePreviewWaitsThenRisesToTen) {
  Template("A", 10);
  Scenes({{"A", "A", "A", "A", "A"}, {"A", "A", "A", "A", "A", "A", "A", "A", "A", "A"}}, {0}, {1});
  Play();
  Modules::speedGame = 1.1f;
  Modules::statusGame = StatusGame::bonusEffect;
  Modules::useBonus = true;
  Modules::runAffterDownBonus = true;
  track->SetBonusScene();
  EXPECT_EQ(track->indexScenesNow, 1);
  EXPECT_EQ(track->runFront, -1);
  EXPECT_EQ(track->maxShowTerrainBack, 5);
  EXPECT_EQ(Modules::speedGame, 0);
  track->numEditSpeed = 0.0001f;             // keep the layout in place while the clock runs
  std::vector<std::pair<int, float>> rises;  // (frame in 50 ms, speed) at each change
  float last = 0;
  // 120 frames are 6 s, well past the last expected rise, so any extra step would show up in the
  // count.
  for (int frame = 1; frame <= 120; ++frame) {
    Frame(0.05f);
    if (Modules::speedGame != last) rises.push_back({frame, Modules::speedGame});
    last = Modules::speedGame;
  }
  // A fatal check, because front() and back() below must not be called on an empty vector.
  ASSERT_EQ(rises.size(), 14u);
  EXPECT_EQ(rises.front().first, 30) << "still for 1.5 s";
  EXPECT_NEAR(rises.front().second, 0.75f, 1e-5);
  EXPECT_EQ(rises.back().first, 95) << "the fourteenth step, 4.75 s after the layout";
  EXPECT_NEAR(rises.back().second, 10.5f, 1e-4);
  EXPECT_FALSE(track->IsInvoking("UpdateSpeedBack"));
  EXPECT_EQ(Modules::scorePlayer, 0) << "no score in reverse";
}

// SetBonusScene lays slots 6 to 2 and the next two additions use up 1 and 0. The third finds no
// slot left and turns the run: runFront becomes 1, the speed held before the bonus scene returns
// and the banner is raised with kind 2.
TEST_F(Track, TheReverseRunTurnsForwardPastTheFirstSlot) {
  Template("A", 10);
  Scenes({{"A", "A", "A", "A", "A"}, {"A", "A", "A", "A", "A", "A", "A"}}, {0}, {1});
  Play();
  Modules::speedGame = 1.25f;
  Modules::statusGame = StatusGame::bonusEffect;
  Modules::useBonus = true;
  Modules::runAffterDownBonus = true;
  int banner = 0;
  static int* bannerKind = nullptr;
  // The lambda captures nothing and reaches the local through this static pointer, which is set on
  // each run because banner is a new variable every time.
  bannerKind = &banner;
  TerrainController::showMessageBonusRoad = [](int kind) { *bannerKind = kind; };
  track->SetBonusScene();
  EXPECT_EQ(ShownSlots(1), (std::vector<int>{6, 5, 4, 3, 2}));
  track->AddNewTerrain(true);  // slot 1
  track->AddNewTerrain(true);  // slot 0
  track->AddNewTerrain(true);  // past the first slot: turn forward
  // The hook is static and would outlive the test, leaving later calls to write through a pointer
  // to a local that is gone.
  TerrainController::showMessageBonusRoad = nullptr;
  EXPECT_EQ(track->runFront, 1);
  EXPECT_TRUE(Modules::startBonusRoad);
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.25f);
  EXPECT_EQ(banner, 2);
  // Oldest is now the first slot of the road; the cursor went on after the shown ones.
  EXPECT_EQ(ShownSlots(1).front(), 0);
  EXPECT_EQ(ShownSlots(1).back(), 6 - 7 + 7);
}

// The track moves 0.25 per frame towards +z. After 13 frames, at 3.25, runGameOverEffect is set,
// and the extra frame shows that the slide has stopped.
TEST_F(Track, TheCrashSlidesTheTrackBackALittle) {
  Template("A", 100);
  Scenes({{"A", "A", "A", "A", "A"}});
  Play();
  Modules::statusGame = StatusGame::over;
  int frames = 0;
  while (!Modules::runGameOverEffect && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 13);
  EXPECT_NEAR(track->listShowTerrain[0]->GetNode().Position().z, 13 * 0.25f, 1e-4);
  Frame();
  EXPECT_NEAR(track->listShowTerrain[0]->GetNode().Position().z, 13 * 0.25f, 1e-4);
}

// -1 asks for a scene other than the current one, while an index selects that scene directly.
// Twenty rounds make it unlikely that a draw able to repeat the current scene would pass by luck.
TEST_F(Track, ANewSceneDiffersFromTheCurrentOne) {
  Template("A", 10);
  Template("B", 10);
  Template("C", 10);
  Scenes({{"A", "A", "A", "A", "A"}, {"B", "B", "B", "B", "B"}, {"C", "C", "C", "C", "C"}}, {0, 1, 2});
  Play();
  for (int i = 0; i < 20; ++i) {
    int before = track->indexScenesNow;
    track->SetNewScene(-1);
    EXPECT_NE(track->indexScenesNow, before);
    EXPECT_EQ(track->listShowTerrain.size(), 4u);
    EXPECT_FLOAT_EQ(track->listShowTerrain[0]->GetNode().Position().z, 0);
  }
  track->SetNewScene(1);
  EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"B", "B", "B", "B"}));
}

// With no other normal scene to choose, the request still ends with a full window of four instead
// of searching forever.
TEST_F(Track, ASingleNormalSceneIsKeptWhenAnotherIsAskedFor) {
  Template("A", 10);
  Scenes({{"A", "A", "A", "A", "A"}});
  Play();
  track->SetNewScene(-1);
  EXPECT_EQ(track->indexScenesNow, 0);
  EXPECT_EQ(track->listShowTerrain.size(), 4u);
}

// The run goes on the moment the bonus road hands back to a normal scene, so the segment the hero
// drops onto is set up then, while the start zone still keeps its landing clear.
TEST_F(Track, TheReturnFromTheBonusRoadLandsOnAClearStretch) {
  TerrainInformation* landing = Template("A", 80);
  AddBarrier(landing, 10);  // inside the start zone
  AddBarrier(landing, 35);  // beyond it
  Template("B", 80);
  Scenes({{"A", "A", "A", "A", "A"}, {"B", "B", "B", "B", "B", "B"}}, {0}, {1});
  Play();
  track->SetBonusScene();
  // With this state set, SetNewScene decides the first segment's obstacles under the start-zone
  // rule: 10 is inside the limit of 30 and hides, 35 is beyond it and shows.
  Modules::statusGame = StatusGame::bonusEffect;  // the road is over, the transition is up
  track->SetNewScene(-1);
  // Play starts right after the switch. If the first segment's restart were spread over the
  // following frames, its obstacles would be decided in play, where near ones show, and the one at
  // 10 would appear.
  Modules::statusGame = StatusGame::play;
  Frame();
  Frame();
  TerrainInformation* under = track->listShowTerrain.front();
  EXPECT_FALSE(under->listDisplays[0]->ActiveSelf()) << "an obstacle 10 ahead of the landing";
  EXPECT_TRUE(under->listDisplays[1]->ActiveSelf());
}

// Scene 2 is also normal and could be drawn, but after a bonus road -1 leads back to the
// remembered scene 0. The memory is then cleared to -1.
TEST_F(Track, ReturningFromTheBonusRoadGoesBackToTheSceneItLeft) {
  Template("A", 10);
  Template("B", 10);
  Scenes({{"A", "A", "A", "A", "A"}, {"B", "B", "B", "B", "B", "B"}, {"A", "A", "A", "A", "A"}}, {0, 2}, {1});
  Play();
  track->SetBonusScene();
  track->SetNewScene(-1);
  EXPECT_EQ(track->indexScenesNow, 0);
  EXPECT_EQ(track->oldIndexScenesNow, -1);
}

}  // namespace
}  // namespace dashra
