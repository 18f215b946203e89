// The catalogue's validator on the real content and on small broken catalogues.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "world/Catalogue.hpp"
#include "world/CatalogueBounds.hpp"
#include "world/CatalogueValidator.hpp"
#include "world/CreatePoolTerrains.hpp"
#include "world/TerrainController.hpp"
#include "world/WorldComponentTypes.hpp"

namespace dashra {
namespace {

using Json = nlohmann::json;

// The shipped content is put through the validator and the loader, and small catalogues written as
// JSON to a temporary folder show what each rule reports. Builder functions make parts, obstacles,
// segments and scenes; Check writes them out and runs the validator on the folder, while CheckFor
// loads the catalogue itself so that it can put in another HeroReach. The tests then search the
// returned lines for a piece of text. Many pair a fault with a sound neighbour, so that a rule
// that complains too often fails as well.
TEST(RealCatalogue, PassesValidation) {
  std::vector<std::string> problems = CatalogueValidator::Check(DASHRA_SOURCE_DIR "/content");
  // Each problem becomes a failure of its own, so one run lists them all.
  for (const auto& p : problems) ADD_FAILURE() << p;
  EXPECT_TRUE(problems.empty());
}

TEST(RealCatalogue, HasThreeNormalScenesOfTwelveTemplatesAndABonusRoad) {
  Scene scene;
  ComponentRegistry registry;
  RegisterCatalogueComponents(registry);
  Catalogue catalogue;
  std::vector<std::string> errors;
  ASSERT_TRUE(catalogue.Load(scene, registry, nullptr, DASHRA_SOURCE_DIR "/content", errors));
  int normal = 0, bonus = 0;
  // The conditional picks the counter itself, not a copy, so the increment lands in bonus or
  // normal.
  for (auto& s : catalogue.scenes) (s.bonus ? bonus : normal) += 1;
  EXPECT_EQ(normal, 3);
  EXPECT_EQ(bonus, 1);
  // Twelve templates for each of the three normal scenes and at least one for the bonus road: 37.
  EXPECT_GE(catalogue.templates.size(), 3u * 12 + 1);
  TerrainController* track = catalogue.CreateTrack(scene, nullptr);
  EXPECT_EQ(track->listIndexScenesNormal, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(track->listIndexScenesBonus, (std::vector<int>{3}));
  // The run starts at 25 to 35 units per second.
  EXPECT_GE(track->numEditSpeed * 0.78f, 25);
  EXPECT_LE(track->numEditSpeed * 0.78f, 35);
  CreatePoolTerrains* pool = catalogue.CreatePool(scene, nullptr);
  // The pool is built in full before it is asked, so its progress must be exactly 1 and it must
  // hold one entry for each scene.
  pool->BuildAll();
  EXPECT_EQ(pool->GetPercent(), 1.0f);
  EXPECT_EQ(pool->listUseTerrain.size(), catalogue.scenes.size());
  EXPECT_NE(catalogue.CreateAirborneLayer(scene, nullptr), nullptr);
}

// The ground the hero runs on: a box under all lanes with its top at 0.
Json Ground(float z, float length) {
  // The box is centred on z, so Ground(-10, 60) reaches from -40 to 20. The floor cases below
  // count on this.
  return {{"name", "Ground"},
          {"layer", "MCG-Terrain"},
          {"position", {0, -0.5f, z}},
          {"scale", {20, 1, length}},
          {"components", {{{"type", "BoxCollider"}}}}};
}

// A catalogue written to a temporary content folder.
class BrokenCatalogue : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep test programs running side by side out of each other's files.
    // The name of a parameterised test holds a slash, so there can be several levels of folder to
    // create.
    dir = std::filesystem::temp_directory_path() /
          ("dashra-catalogue-" + std::to_string(::getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "catalogue");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& relative, const Json& json) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the validator reads it.
    std::ofstream(dir / "catalogue" / relative) << json.dump(1);
  }
  static Json Part(const std::string& name, std::vector<float> pos, std::vector<float> scale, Json info) {
    // The caller's fields and the type share one object, so a test can add a field the loader does
    // not know, as the one with a colour does.
    info["type"] = "BarrierInformation";
    return {{"name", name},
            {"position", pos},
            {"scale", scale},
            {"components", {{{"type", "BoxCollider"}}, info}}};
  }
  static Json Obstacle(const std::string& name, std::vector<float> pos, float length, Json parts,
                       Json extra = {}) {
    Json controller = {{"type", "BarrierController"}, {"lengthBarrier", length}};
    // A braced list of name and value pairs becomes a JSON object, so {{"percentShow", 150}}
    // arrives as one and its fields join the controller or replace those already there. The
    // default is null, which has no items, and the loop then does nothing.
    for (auto& [k, v] : extra.items()) controller[k] = v;
    return {{"name", name}, {"position", pos}, {"components", {controller}}, {"children", parts}};
  }
  static Json Segment(const std::string& code, Json displays, Json info = Json::object(),
                      Json ground = Ground(0, 80)) {
    // The segment is 80 long and centred on its origin, so it runs from z = -40 to 40, and the
    // default ground matches it exactly. containDisplays must carry the name of the child made
    // below, under which the obstacles and pickups lie.
    Json ti = {{"type", "TerrainInformation"},
               {"codeTerrain", code},
               {"lengthTerrain", 80},
               {"containDisplays", "Displays"}};
    // Applied last, so a test can replace the standard fields as well as add new ones.
    for (auto& [k, v] : info.items()) ti[k] = v;
    return {{"name", code},
            {"components", {ti}},
            {"children", {ground, {{"name", "Displays"}, {"children", displays}}}}};
  }
  // Three lanes of the same obstacle at z.
  static Json Row(const std::string& base, float z, float length, std::vector<float> partPos,
                  std::vector<float> partScale, Json info) {
    Json row = Json::array();
    // Lanes -1, 0 and 1 stand at x = -5, 0 and 5 and are named base0 to base2. With the same
    // obstacle in all three there is no way round, only over, under or through it.
    for (int lane = -1; lane <= 1; ++lane)
      row.push_back(Obstacle(base + std::to_string(lane + 1), {5.0f * lane, 0, z}, length,
                             {Part("Body", partPos, partScale, info)}));
    return row;
  }
  void WriteCatalogue(Json segments, Json scenes) {
    // The three files refer to each other by name: catalogue.json lists the segments file and the
    // track file, so renaming one here means changing it there too. The name segments.json also
    // appears in expected messages.
    Write("segments.json", {{"templates", segments}});
    Write("track.json",
          {{"name", "Track"},
           {"components",
            {{{"type", "TerrainController"}, {"numEditSpeed", 38.5}, {"maxShowTerrainFront", 2}}}}});
    Write("catalogue.json", {{"segments", {"segments.json"}}, {"track", "track.json"}, {"scenes", scenes}});
  }
  std::vector<std::string> Check(Json segments, Json scenes) {
    WriteCatalogue(segments, scenes);
    return CatalogueValidator::Check(dir.string());
  }
  // As the game judges it: with the hero's measured reach in place of the nominal one.
  std::vector<std::string> CheckFor(const HeroReach& reach, Json segments, Json scenes) {
    // Does in steps what Check leaves to the validator, because the reach has to be set on the
    // loaded catalogue before it is judged. The loader's problems are kept and come first in the
    // result.
    WriteCatalogue(segments, scenes);
    Scene scene;
    ComponentRegistry registry;
    RegisterCatalogueComponents(registry);
    Catalogue catalogue;
    std::vector<std::string> problems;
    catalogue.Load(scene, registry, nullptr, dir.string(), problems);
    catalogue.reach = reach;
    // The empty model library will do here because the callers' segments draw no models.
    std::vector<std::string> more = CatalogueValidator::CheckLoaded(catalogue, dir.string(), ModelLibrary());
    problems.insert(problems.end(), more.begin(), more.end());
    return problems;
  }
  static Json City(int slots = 3) {
    // The first slot is A, the segment under test, and the rest are B: by default A, B, B. The
    // scene gives no kind and counts as normal, as the sound cases show by reporting nothing.
    Json codes = {"A"};
    for (int i = 1; i < slots; ++i) codes.push_back("B");
    return {{{"name", "city"}, {"codes", codes}}};
  }
  static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    // A part of a line is enough, so a test can leave out the file name or the figures around the
    // words it checks.
    for (auto& p : problems)
      if (p.find(text) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path dir;
};

TEST_F(BrokenCatalogue, EveryProblemIsReportedOnItsOwnLine) {
  Json displays = Json::array();
  displays.push_back({{"name", "Plain"}, {"position", {0, 0, 0}}});  // neither obstacle nor pickup
  // The alternative Z has no template. Together with the bare display above and the unknown code Q
  // below, this makes three faults of different kinds, and all must be reported from one run.
  Json segments = {Segment("A", displays, {{"listTerrainRan", {"Z"}}, {"percentRan", 20}}),
                   Segment("B", Json::array())};
  // Slots are counted from zero, so Q, the third code, is reported as slot 2.
  Json scenes = {{{"name", "city"}, {"kind", "normal"}, {"codes", {"A", "B", "Q", "B"}}}};
  auto problems = Check(segments, scenes);
  EXPECT_TRUE(Mentions(problems, "slot 2: unknown code 'Q' (no template has it)"));
  EXPECT_TRUE(Mentions(problems, "alternative 'Z' of 'A' has no template"));
  EXPECT_TRUE(
      Mentions(problems, "A: display 'Plain' has neither an obstacle controller nor a pickup description"));
}

TEST_F(BrokenCatalogue, ADisplayDrawingAModelThatDoesNotExistIsReported) {
  std::filesystem::create_directories(dir / "models");
  std::ofstream(dir / "models" / "box.json")
      << Json{{"models", {{{"name", "knownBox"}, {"parts", {{{"shape", "box"}}}}}}}}.dump();
  // The renderer joins the components of an otherwise sound part, so the model's name is all that
  // differs between the two obstacles.
  auto drawn = [](const std::string& name, float x, const std::string& model) {
    Json part = Part("Body", {0, 0.5f, 0}, {3, 1, 1}, Json::object());
    part["components"].push_back({{"type", "MeshRenderer"}, {"model", model}});
    return Obstacle(name, {x, 0, 0}, 1, {part});
  };
  Json segments = {Segment("A", {drawn("Known", -5, "knownBox"), drawn("Lost", 5, "missingBox")}),
                   Segment("B", Json::array())};
  Json scenes = {{{"name", "city"}, {"codes", {"A", "B", "B"}}}};
  auto problems = Check(segments, scenes);
  EXPECT_TRUE(Mentions(problems, "no model named 'missingBox'"));
  // The model that exists must not be named in a problem, or the check would be refusing models as
  // such.
  EXPECT_FALSE(Mentions(problems, "knownBox"));
}

TEST_F(BrokenCatalogue, TheLoaderRejectsRotatedCollidersRangesAndUnknownFields) {
  Json rotated = Obstacle("Turned", {0, 0, 0}, 1, {Part("Body", {0, 0.5f, 0}, {3, 1, 1}, Json::object())});
  // The turn is on the obstacle while the collider sits on its Body child, so the check has to
  // take in the rotation of the parents too.
  rotated["rotation"] = {0, 30, 0};
  Json ranged = Obstacle("Ranged", {5, 0, 0}, 1, {Part("Body", {0, 0.5f, 0}, {3, 1, 1}, Json::object())},
                         {{"percentShow", 150}});
  // The three faults are in obstacles of their own, in different lanes, so that none can hide
  // another.
  Json unknown = Obstacle("Odd", {-5, 0, 0}, 1, {Part("Body", {0, 0.5f, 0}, {3, 1, 1}, {{"colour", "red"}})});
  Json segments = {Segment("A", {rotated, ranged, unknown}), Segment("B", Json::array())};
  Json scenes = {{{"name", "city"}, {"codes", {"A", "B", "B"}}}};
  auto problems = Check(segments, scenes);
  EXPECT_TRUE(Mentions(problems, "BoxCollider on a rotated node (colliders cannot be rotated)"));
  EXPECT_TRUE(Mentions(problems, "field 'percentShow': value 150 out of range [0, 100]"));
  EXPECT_TRUE(Mentions(problems, "field 'colour': unknown field"));
}

TEST_F(BrokenCatalogue, ScenesNeedASpareSlotAndANormalScene) {
  Json segments = {Segment("A", Json::array())};
  // The only scene is a bonus road of two slots, which breaks two rules at once: it is too short,
  // and it leaves the catalogue without a normal scene.
  Json scenes = {{{"name", "road"}, {"kind", "bonus"}, {"codes", {"A", "A"}}}};
  auto problems = Check(segments, scenes);
  EXPECT_TRUE(Mentions(problems, "scene 'road': has 2 slots; at least 6 are needed"));
  EXPECT_TRUE(Mentions(problems, "no normal scene"));
}

TEST_F(BrokenCatalogue, ObstaclePartsAreJudgedByTheirNodeBox) {
  // The body is 1 deep while lengthBarrier says 4.
  Json off = Obstacle("Off", {0, 0, 0}, 4, {Part("Body", {0, 0.5f, 0}, {3, 1, 1}, Json::object())});
  // The width of 3 is given in the collider's size and the node keeps scale 1. The validator
  // judges a part by its node's box, so it must refuse a collider that differs from that box.
  Json centred = Obstacle(
      "Sized", {5, 0, 10}, 1,
      {{{"name", "Body"},
        {"components", {{{"type", "BoxCollider"}, {"size", {3, 1, 1}}}, {{"type", "BarrierInformation"}}}}}});
  Json segments = {Segment("A", {off, centred}), Segment("B", Json::array())};
  auto problems = Check(segments, {{{"name", "city"}, {"codes", {"A", "B", "B"}}}});
  EXPECT_TRUE(Mentions(problems, "display 'Off': lengthBarrier 4.000000 does not match its parts"));
  EXPECT_TRUE(Mentions(problems, "must have a centred collider of size 1"));
}

// One obstacle, repeated in all three lanes, and whether a hero can get past it.
struct RowCase {
  const char* name;
  float length;
  std::vector<float> pos, scale;
  const char* typeBarrier;
  bool fair;
};
class FairRows : public BrokenCatalogue, public testing::WithParamInterface<RowCase> {};

TEST_P(FairRows, AWayThroughEveryRowIsRequired) {
  const RowCase& c = GetParam();
  Json row = Row("R", 0, c.length, c.pos, c.scale, {{"typeBarrier", c.typeBarrier}});
  auto problems = Check({Segment("A", row), Segment("B", Json::array())},
                        {{{"name", "city"}, {"codes", {"A", "B", "B"}}}});
  // The same line checks both kinds: the message must be there for an unfair row and absent for a
  // fair one.
  EXPECT_EQ(Mentions(problems, "A: no way through"), !c.fair);
  // A fair row must bring no problem of any kind, not just no blocked way. An unfair one may bring
  // others besides the expected one.
  for (auto& p : problems)
    if (c.fair) ADD_FAILURE() << p;
}

// Centre and height decide each case. The low barrier reaches from 0 to 1.4 and is jumped; the
// high one begins at 2.1 and is rolled under. The tall blocks fill 0 to 6, too high to jump with
// nothing open below. The train is only 4 high but 40 long and has no ramp. The first member of
// each case becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FairRows,
    testing::Values(
        RowCase{"lowBarriersAreJumped", 0.8f, {0, 0.7f, 0}, {3.6f, 1.4f, 0.8f}, "normal", true},
        RowCase{"highBarriersAreRolledUnder", 0.8f, {0, 2.6f, 0}, {3.6f, 1.0f, 0.8f}, "normal", true},
        RowCase{"bushesOnlySlow", 2, {0, 0.6f, 0}, {3.2f, 1.2f, 2}, "slowSpeed", true},
        RowCase{"aWallOfTallBlocksIsNot", 2, {0, 3, 0}, {3.6f, 6, 2}, "normal", false},
        RowCase{"longTrainsWithoutRampsAreNot", 40, {0, 2, 0}, {3.6f, 4, 40}, "alwaysFall", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenCatalogue, AnOncomingTrainMustNotMeetTheHeroBeforeItsSegment) {
  // The train covers z = -35 to -5 in a segment that begins at -40, so its front is only 5 units
  // in. Moving towards the hero, it crosses the segment's start before the hero gets there.
  Json train = Obstacle("Train", {0, 0, -20}, 30,
                        {Part("Body", {0, 2, 0}, {3.6f, 4, 30}, {{"typeBarrier", "alwaysFall"}})},
                        {{"speedMove", -0.3}});
  auto problems = Check({Segment("A", {train}), Segment("B", Json::array())},
                        {{{"name", "city"}, {"codes", {"A", "B", "B"}}}});
  EXPECT_TRUE(Mentions(problems, "oncoming obstacle 'Train' reaches the hero before the segment begins"));
}

// A tall wall in one lane, late enough in the segment for two lane changes before it: neither
// jumped nor rolled under.
Json Wall(const std::string& name, float x, Json extra = {}) {
  Json info = {{"type", "BarrierInformation"}};
  Json part = {{"name", "Body"},
               {"position", {0, 3, 0}},
               {"scale", {3.6f, 6, 2}},
               {"components", {{{"type", "BoxCollider"}}, info}}};
  Json controller = {{"type", "BarrierController"}, {"lengthBarrier", 2}};
  for (auto& [k, v] : extra.items()) controller[k] = v;
  // At z = 20 the wall is 60 units into a segment that starts at -40, and at 3.6 wide it blocks
  // its own lane only.
  return {{"name", name}, {"position", {x, 0, 20}}, {"components", {controller}}, {"children", {part}}};
}

TEST_F(BrokenCatalogue, EveryCombinationOfObstaclesAndSubstitutesLeavesAWay) {
  // Shown as placed, the right lane is free; with both substitutes, the left one. But when X shows
  // itself and Y gives way to its substitute, all three lanes are walled.
  Json displays = {Wall("W", 0), Wall("X", -5, {{"percentShow", 50}}),
                   Wall("Y", 0, {{"percentShow", 50}, {"objectOther", "Insteads/Y2"}})};
  // Substitutes lie under a child of their own, named here, and objectOther gives the path to one
  // of them from the segment.
  Json segment = Segment("A", displays, {{"containInsteads", "Insteads"}});
  segment["children"].push_back({{"name", "Insteads"}, {"children", {Wall("Y2", 5)}}});
  auto problems = Check({segment, Segment("B", Json::array())}, City());
  EXPECT_TRUE(Mentions(problems,
                       "segments.json: A: no way through for a hero entering in the left lane at the "
                       "highest speed (57.8 units/s; 'Y' gives way to 'Y2')"));
  // In the blocked combination X shows itself, so a report that X gives way would name the wrong
  // combination.
  for (auto& p : problems) EXPECT_EQ(p.find("'X' gives way"), std::string::npos) << p;

  // Without the fixed wall every combination leaves a lane.
  displays.erase(displays.begin());
  // The segment holds a copy of the displays, so it has to be built again after the change.
  segment = Segment("A", displays, {{"containInsteads", "Insteads"}});
  segment["children"].push_back({{"name", "Insteads"}, {"children", {Wall("Y2", 5)}}});
  for (auto& p : Check({segment, Segment("B", Json::array())}, City())) ADD_FAILURE() << p;
}

TEST_F(BrokenCatalogue, SubstitutesThatComeBackToTheirObstacleAreRefused) {
  Json displays = {Wall("X", -5, {{"percentShow", 50}, {"objectOther", "Insteads/Y"}})};
  Json segment = Segment("A", displays, {{"containInsteads", "Insteads"}});
  // Y has a chance of 0 and gives way to X, which may itself give way to Y. Following the
  // substitutes would go round without end, so the validator must stop and name the obstacle where
  // the circle closes.
  segment["children"].push_back(
      {{"name", "Insteads"},
       {"children", {Wall("Y", 5, {{"percentShow", 0}, {"objectOther", "Displays/X"}})}}});
  auto problems = Check({segment, Segment("B", Json::array())}, City());
  EXPECT_TRUE(Mentions(problems, "A: the substitutes of 'X' come back to 'X'"));
}

TEST_F(BrokenCatalogue, TheTrackIsJudgedByTheHerosOwnJump) {
  Json low = Row("R", 0, 0.8f, {0, 0.7f, 0}, {3.6f, 1.4f, 0.8f}, Json::object());
  // The strong hero keeps the default reach. Segments and scenes are the same in both checks, so
  // only the jump can account for the different verdicts.
  HeroReach strong, weak;
  weak.jumpFeet = HeroReach::ShapedJump(0.8f, 1.2f);  // not over a barrier 1.4 high
  EXPECT_FALSE(
      Mentions(CheckFor(strong, {Segment("A", low), Segment("B", Json::array())}, City()), "no way"));
  EXPECT_TRUE(Mentions(CheckFor(weak, {Segment("A", low), Segment("B", Json::array())}, City()),
                       "A: no way through"));
}

struct FloorCase {
  const char* name;
  // The Json value may be a single box or a parent with tiles beneath it; the validator must find
  // the ground either way.
  Json ground;          // the Ground node (or a list of tiles) under an 80-unit segment
  const char* problem;  // nullptr: sound
};
class Floors : public BrokenCatalogue, public testing::WithParamInterface<FloorCase> {};

TEST_P(Floors, TheGroundSpansTheSegmentsLength) {
  const FloorCase& c = GetParam();
  auto problems =
      Check({Segment("A", Json::array(), Json::object(), c.ground), Segment("B", Json::array())}, City());
  // A sound floor must bring no problem at all. For a faulty one the first problem is printed when
  // the expected text is missing.
  if (!c.problem)
    for (auto& p : problems) ADD_FAILURE() << p;
  else
    EXPECT_TRUE(Mentions(problems, c.problem)) << (problems.empty() ? "no problem" : problems.front());
}

Json Tiles(float length, float gap) {
  // Four tiles stand 20 apart with centres from -30 to 30, so length has to be 20 for gap to be
  // the space between them. With a gap of 2 each is 18 long: the first covers -39 to -21 and the
  // next starts at -19, which leaves 1 open at the segment's start and 2 between tiles. With 0.4
  // the openings are 0.2 and 0.4, narrow enough to pass.
  Json tiles = Json::array();
  for (int i = 0; i < 4; ++i)
    tiles.push_back({{"name", "Tile" + std::to_string(i)},
                     {"layer", "MCG-Terrain"},
                     {"position", {0, -0.5f, -30 + 20 * i}},
                     {"scale", {20, 1, length - gap}},
                     {"components", {{{"type", "BoxCollider"}}}}});
  return {{"name", "Floor"}, {"children", tiles}};
}

// The expected ranges follow from centre and length: Ground(-10, 60) ends at 20 and leaves 20 to
// 40 open, and Ground(0, 100) runs from -50 to 50. The sunken box has its top at -1, one unit too
// low, so it counts as missing and not as a hole. The messages name different lanes, which covers
// all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Floors,
    testing::Values(
        FloorCase{"oneBoxOfTheLength", Ground(0, 80), nullptr},
        FloorCase{"tilesWithNarrowGaps", Tiles(20, 0.4f), nullptr},
        FloorCase{
            "aShortFloorLeavesAHole", Ground(-10, 60),
            "segments.json: A: the ground under the left lane has a hole at z = 20.0 to 40.0 (the segment "
            "spans z = -40.0 to 40.0) (lengthTerrain 80.0)"},
        FloorCase{"aLongFloorReachesIntoTheNext", Ground(0, 100),
                  "A: the ground under the middle lane spans z = -50.0 to 50.0, past the segment's ends"},
        FloorCase{"tilesWithAWideGap", Tiles(20, 2),
                  "A: the ground under the right lane has a hole at z = -40.0 to -39.0, z = -21.0 to -19.0"},
        FloorCase{"aSunkenFloorIsNoGround",
                  {{"name", "Ground"},
                   {"layer", "MCG-Terrain"},
                   {"position", {0, -1.5f, 0}},
                   {"scale", {20, 1, 80}},
                   {"components", {{{"type", "BoxCollider"}}}}},
                  "A: the ground under the left lane is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenCatalogue, TheDrawnRoadSpansTheSegmentsLength) {
  std::filesystem::create_directories(dir / "models");
  std::ofstream(dir / "models" / "road.json")
      << Json{{"models",
               {{{"name", "road80"}, {"parts", {{{"shape", "box"}, {"size", {20, 0.2, 80}}}}}},
                {{"name", "road60"}, {"parts", {{{"shape", "box"}, {"size", {20, 0.2, 60}}}}}}}}}
             .dump();
  // The road is only drawn and has no collider. The ground box of the segment stays whole, so the
  // drawn length alone is at fault.
  auto withRoad = [](const std::string& code, const std::string& model) {
    Json segment = Segment(code, Json::array());
    segment["children"].push_back(
        {{"name", "Floor"}, {"components", {{{"type", "MeshRenderer"}, {"model", model}}}}});
    return segment;
  };
  auto problems = Check({withRoad("A", "road60"), withRoad("B", "road80")}, City());
  // A road 60 long centred on the segment covers -30 to 30 and leaves 10 open at each end. The one
  // in B is 80 long and must not be mentioned.
  EXPECT_TRUE(Mentions(problems,
                       "A: the road drawn under 'Floor' has a hole at z = -40.0 to -30.0, z = 30.0 to 40.0"));
  EXPECT_FALSE(Mentions(problems, "B: the road"));
}

TEST_F(BrokenCatalogue, ABonusRoadEntranceNeedsABonusScene) {
  Json entrance = {{"name", "Entrance"},
                   {"position", {0, 0, 10}},
                   {"components",
                    {{{"type", "ItemInformation"}, {"typeItem", "roadBonus"}},
                     {{"type", "BoxCollider"}, {"isTrigger", true}}}}};
  Json segments = {Segment("A", {entrance}), Segment("B", Json::array())};
  EXPECT_TRUE(
      Mentions(Check(segments, City()),
               "segments.json: A: 'A/Displays/Entrance' is a bonus-road entrance, but no scene of the "
               "catalogue is a bonus scene"));
  // Only a bonus scene is added, and the segments stay as they are, so the entrance is now sound.
  // Six slots are the least a bonus scene may have.
  Json scenes = City();
  scenes.push_back({{"name", "sky"}, {"kind", "bonus"}, {"codes", {"B", "B", "B", "B", "B", "B"}}});
  EXPECT_FALSE(Mentions(Check(segments, scenes), "bonus-road entrance"));
}

TEST_F(BrokenCatalogue, ACatalogueBeyondWhatAFrameAffordsIsRefused) {
  Json coins = Json::array();
  // The loop runs one past the bound: 151 coins and the ground box make the 152 colliders of the
  // message. Half a unit apart, the coins go from z = -39 to 36 and stay within the segment.
  for (int i = 0; i <= CatalogueBounds::maxColliders; ++i)
    coins.push_back(
        {{"name", "Coin" + std::to_string(i)},
         {"position", {0, 1, -39 + 0.5f * i}},
         {"components", {{{"type", "ItemInformation"}}, {{"type", "BoxCollider"}, {"isTrigger", true}}}}});
  auto problems =
      Check({Segment("A", coins), Segment("B", Json::array())}, City(CatalogueBounds::maxSlotsPerScene + 1));
  EXPECT_TRUE(Mentions(problems, "segments.json: A: 152 colliders; at most 150 fit a frame"));
  EXPECT_TRUE(Mentions(problems, "catalogue.json: scene 'city': 101 slots; at most 100 fit a frame"));
  // Keeps maxObjects - 1 coins, which with the ground box gives maxObjects colliders, and the
  // scene goes back to three slots. None of the frame bounds may complain now.
  coins.erase(coins.begin() + CatalogueBounds::maxObjects - 1, coins.end());
  EXPECT_FALSE(Mentions(Check({Segment("A", coins), Segment("B", Json::array())}, City()), "fit a frame"));
}

TEST_F(BrokenCatalogue, AnObstacleFarOffTheTrackIsReportedNotOverflowed) {
  // Within the reader's bounds on each node: ten thousand units, ten thousand times over, twice.
  Json far = Obstacle("Far", {0, 0, 0}, 1, {Part("Body", {0, 0.5f, 10000}, {3, 1, 1}, Json::object())});
  Json inner = {{"name", "Inner"}, {"scale", {1, 1, 10000}}, {"children", {far}}};
  Json group = {{"name", "Scaled"}, {"scale", {1, 1, 10000}}, {"children", {inner}}};
  // The obstacle is not under Displays, so its group is named here by its path for the validator
  // to take it as a display.
  Json segment = Segment("A", Json::array(), {{"listObjectChilds", {"Scaled/Inner"}}});
  segment["children"].push_back(group);
  auto problems = Check({segment, Segment("B", Json::array())}, City());
  EXPECT_TRUE(Mentions(problems, "A: display 'Far' reaches past the segment's ends"));
}

}  // namespace
}  // namespace dashra
