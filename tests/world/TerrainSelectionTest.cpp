// Choosing the next segment: forced codes, random alternatives, the protected window, wrapping,
// the tutorial loop and the bonus road's end.

#include "WorldScene.hpp"

namespace dashra {
namespace {

class TerrainSelection : public WorldScene {};

TEST_F(TerrainSelection, ForcedCodesAreConsumedInOrderThenTheRandomDrawResumes) {
  Template("A", 10, {"X", "Y"}, 0);
  Template("X");
  Template("Y");
  // Spares of X and Y lie beyond the window of four.
  Scenes({{"A", "A", "A", "A", "A", "A", "A", "X", "Y"}});
  track->maxShowTerrainFront = 4;
  track->listCodeTerrain = "X;Y";
  track->AddNewTerrain(false);
  EXPECT_EQ(track->listCodeTerrain, "Y");
  track->AddNewTerrain(true);
  EXPECT_EQ(track->listCodeTerrain, "");
  EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"X", "Y"}));
  // percentRan 0: the third addition draws (and uses) the slot's own instance.
  track->AddNewTerrain(true);
  EXPECT_EQ(ShownCodes().back(), "A");
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{7, 8, 2}));
  EXPECT_EQ(track->runCodeTerrain, 3) << "the cursor advances one slot whichever instance was taken";
}

TEST_F(TerrainSelection, ForcedCodeDrawsNoRandomNumber) {
  Template("A", 10, {"X"}, 50);
  Template("X");
  Scenes({{"A", "A", "A", "A", "A", "X"}});
  Random::Seed(7);
  int expected = Random::Range(0, 100);
  Random::Seed(7);
  track->listCodeTerrain = "Q";  // not an alternative: the slot's own instance, code consumed
  track->AddNewTerrain(false);
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{0}));
  EXPECT_EQ(track->listCodeTerrain, "");
  EXPECT_EQ(Random::Range(0, 100), expected);
}

TEST_F(TerrainSelection, TheWindowAheadIsNeverSearched) {
  Template("A", 10, {"X"}, 100);
  Template("X");
  // The only X sits at slot 2, inside P[0]..P[3]: the slot keeps its own instance.
  Scenes({{"A", "A", "X", "A", "A", "A"}});
  track->AddNewTerrain(false);
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{0}));
}

TEST_F(TerrainSelection, AnAlternativeIsTakenBehindTheCursorOrPastTheWindow) {
  Template("A", 10, {"X"}, 100);
  Template("X");
  Scenes({{"X", "A", "A", "A", "A", "A", "X"}});
  track->runCodeTerrain = 1;
  track->AddNewTerrain(false);  // P[0] is searched first
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{0}));
  track->AddNewTerrain(true);  // P[0] is shown now: the spare past the window, P[6]
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{0, 6}));
}

TEST_F(TerrainSelection, ZeroPercentAlwaysYieldsTheSlotsOwnInstance) {
  Template("A", 10, {"X"}, 0);
  Template("X");
  Scenes({{"A", "A", "A", "A", "A", "A", "X", "X", "X"}});
  for (int i = 0; i < 6; ++i) track->AddNewTerrain(i > 0);
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TerrainSelection, TheEndOfTheListWrapsAndEndsTheBonusRoad) {
  Template("A");
  Scenes({{"A", "A", "A"}});
  track->runCodeTerrain = 3;
  track->AddNewTerrain(false);
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{0}));
  EXPECT_EQ(track->runCodeTerrain, 1);
  Modules::useBonus = true;
  track->runCodeTerrain = 3;
  track->AddNewTerrain(true);
  EXPECT_EQ(track->listShowTerrain.size(), 1u);
  EXPECT_EQ(track->runCodeTerrain, 3);
}

TEST_F(TerrainSelection, TheTutorialLoopsTheFirstSlots) {
  Template("A");
  Template("B");
  Scenes({{"A", "A", "A", "A", "B", "B", "B"}});
  Modules::gameGuide = "YES";
  Modules::indexRunTerrain = 0;
  track->ResetTerrain();
  std::vector<int> slots = ShownSlots(0);
  for (int i = 0; i < 10; ++i) {
    track->listShowTerrain.front()->GetNode().SetActive(false);
    track->listShowTerrain.erase(track->listShowTerrain.begin());
    track->AddNewTerrain(true);
    slots.push_back(ShownSlots(0).back());
  }
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));
}

TEST_F(TerrainSelection, SegmentsAbutForwardAndInReverse) {
  Template("S", 10);
  Template("L", 30);
  Scenes({{"S", "L", "S", "S", "S", "L"}});
  track->pointCodeTerrain = 2;
  track->AddNewTerrain(false);
  track->AddNewTerrain(true);
  track->AddNewTerrain(true);
  ASSERT_EQ(track->listShowTerrain.size(), 3u);
  EXPECT_FLOAT_EQ(track->listShowTerrain[0]->GetNode().Position().z, 2);
  EXPECT_FLOAT_EQ(track->listShowTerrain[1]->GetNode().Position().z, 2 + 5 + 15);
  EXPECT_FLOAT_EQ(track->listShowTerrain[2]->GetNode().Position().z, 22 + 15 + 5);
  track->SetBonusScene();  // the same scene serves as the bonus scene here: laid out towards -z
  ASSERT_EQ(track->listShowTerrain.size(), 5u);
  EXPECT_EQ(ShownSlots(0), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_FLOAT_EQ(track->listShowTerrain[0]->GetNode().Position().z, 0);
  EXPECT_FLOAT_EQ(track->listShowTerrain[1]->GetNode().Position().z, -15 - 5);
}

}  // namespace
}  // namespace dashra
