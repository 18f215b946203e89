// The track's resume point: where it is taken, how it is saved, and how a saved one rebuilds the
// track.

#include "WorldScene.hpp"

#include "core/GameServices.hpp"
#include "platform/services/MemoryPreferencesStore.hpp"
#include "progression/SaveLoadData.hpp"

namespace dashra {
namespace {

class TerrainResume : public WorldScene {
 protected:
  void SetUp() override {
    WorldScene::SetUp();
    GameServices::store = &store;
    GameServices::deviceIdentifier = "a1b2c3d4e5f6";
    SaveLoadData::khoaBiMat = "a1b2c";
    Modules::LoadDataSave();  // settles the profile's version, which would clear the resume point
    Modules::gameGuide = "NO";
  }
  void TearDown() override {
    GameServices::store = nullptr;
    WorldScene::TearDown();
  }
  // Four shown segments starting at slot `first`, the oldest at z.
  void ShowFrom(int first, float z) {
    Modules::indexTypeTerrain = 0;
    Modules::indexRunTerrain = first;
    Modules::pointRunTerrain = z;
    Modules::listCodeTerrain = "";
    track->ResetTerrain();
  }
  MemoryPreferencesStore store;
};

TEST_F(TerrainResume, ASavedPointStartsTheFirstSegmentCentredThere) {
  Template("A", 10);
  Template("B", 20);
  Scenes({{"A", "B", "A", "A", "B", "A"}});
  ShowFrom(0, -7.5f);
  ASSERT_EQ(track->listShowTerrain.size(), 4u);
  EXPECT_FLOAT_EQ(track->listShowTerrain[0]->GetNode().Position().z, -7.5f);
  EXPECT_FLOAT_EQ(track->listShowTerrain[1]->GetNode().Position().z, -7.5f + 5 + 10);
  EXPECT_FLOAT_EQ(track->listShowTerrain[2]->GetNode().Position().z, 7.5f + 10 + 5);
  EXPECT_FALSE(track->listShowTerrain[0]->startReset) << "the segment under the hero restarts at once";
  EXPECT_TRUE(track->listShowTerrain[1]->startReset);
  EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));
}

TEST_F(TerrainResume, AResumePointOutsideTheCatalogueStartsAfresh) {
  Template("A");
  Scenes({{"A", "A", "A", "A", "A"}});
  Modules::indexTypeTerrain = 9;
  Modules::indexRunTerrain = 3;
  track->ResetTerrain();
  EXPECT_EQ(track->indexScenesNow, 0);
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{0, 1, 2, 3}));
}

struct PointCase {
  const char* name;
  bool firstMenu, secondMenu;
  float secondZ;  // where the second segment is when the point is taken
  std::array<float, 4> expected;
  const char* codes;
};

class TerrainResumeCases : public TerrainResume, public testing::WithParamInterface<PointCase> {};

TEST_P(TerrainResumeCases, ThePointAlwaysBeginsAtASegmentThatSupportsTheMenu) {
  const PointCase& c = GetParam();
  Template("M", 10)->supportMenu = true;
  Template("F", 10)->supportMenu = c.firstMenu;
  Template("S", 10)->supportMenu = c.secondMenu;
  Template("N", 10)->supportMenu = false;
  // Slots: 0 M, 1 N, 2 F, 3 S, 4..7 N
  Scenes({{"M", "N", "F", "S", "N", "N", "N", "N"}});
  ShowFrom(2, c.secondZ - 10);
  auto point = track->GetPointRunTerrain();
  EXPECT_EQ(point, c.expected);
  EXPECT_EQ(track->listCodeTerrain, c.codes);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerrainResumeCases,
                         testing::Values(
                             // Both support the menu: the exact place, with the shown codes.
                             PointCase{"exact", true, true, 3, {0, 2, -7, 0}, "F;S;N;N"},
                             // The next one does not, but is still far: the exact place too.
                             PointCase{"nextFar", true, false, 20, {0, 2, 10, 0}, "F;S;N;N"},
                             // The next one does not and is close: the start of the current one.
                             PointCase{"nextClose", true, false, 19.9f, {0, 2, 0, 0}, "F;S;N;N"},
                             // The current one does not: the nearest earlier supporting slot, no codes.
                             PointCase{"earlier", false, true, 3, {0, 0, 0, 0}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerrainResume, NoEarlierSupportingSlotGivesMinusOneAndNothingIsSaved) {
  Template("N", 10)->supportMenu = false;
  Scenes({{"N", "N", "N", "N", "N", "N"}});
  ShowFrom(2, 0);
  EXPECT_EQ(track->GetPointRunTerrain()[1], -1);
  Modules::indexRunTerrain = 4;
  Modules::pointRunTerrain = 1.25f;
  Modules::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexRunTerrain, 4);
  EXPECT_EQ(SaveLoadData::LoadData("SaveIndexRunTerrain", true), "");
}

TEST_F(TerrainResume, APointInABonusSceneIsZeroAndKeepsTheForcedCodes) {
  Template("A");
  Scenes({{"A", "A", "A", "A", "A", "A"}, {"A", "A", "A", "A", "A", "A"}}, {0}, {1});
  ShowFrom(0, 0);
  track->SetBonusScene();
  track->listCodeTerrain = "A;A";
  EXPECT_EQ(track->GetPointRunTerrain(), (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_EQ(track->listCodeTerrain, "A;A");
}

TEST_F(TerrainResume, TheSlotWrapsByTheSceneSizeOrByTheTutorialWindow) {
  Template("A");
  Scenes({{"A", "A", "A", "A", "A", "A", "A"}});
  ShowFrom(5, 0);  // slots 5, 6, 0, 1: the cursor is at 2
  EXPECT_EQ(track->runCodeTerrain, 2);
  EXPECT_EQ(track->GetPointRunTerrain()[1], 5);
  Modules::gameGuide = "YES";
  EXPECT_EQ(track->GetPointRunTerrain()[1], 2 - 4 + 4);
}

TEST_F(TerrainResume, UpdateIndexRunTerrainSavesTheFiveKeys) {
  Template("A", 10);
  Template("B", 10);
  Scenes({{"A", "B", "A", "B", "A", "B"}});
  ShowFrom(1, -2.5f);
  Modules::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexRunTerrain, 1);
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, -2.5f);
  EXPECT_EQ(Modules::listCodeTerrain, "B;A;B;A");
  EXPECT_EQ(SaveLoadData::LoadData("SaveIndexTypeTerrain", true), "0");
  EXPECT_EQ(SaveLoadData::LoadData("SaveIndexRunTerrain", true), "1");
  EXPECT_EQ(SaveLoadData::LoadData("SavePointRunTerrain", true), "-2500");
  EXPECT_EQ(SaveLoadData::LoadData("SavePointHeroTerrain", true), "0");
  EXPECT_EQ(SaveLoadData::LoadData("SaveCodeRunTerrain", true), "B;A;B;A");
  // The next launch rebuilds the same stretch.
  Modules::ResetToDefaults();
  Modules::LoadDataSave();
  Modules::gameGuide = "NO";
  EXPECT_EQ(Modules::indexRunTerrain, 1);
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, -2.5f);
  track->ResetTerrain();
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(track->listShowTerrain[0]->GetNode().Position().z, -2.5f);
}

}  // namespace
}  // namespace dashra
