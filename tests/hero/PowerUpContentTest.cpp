// The power-up content: every model the item prefabs draw exists, every worn model has an
// attachment for the first character on a bone that character has, and the board's sparks play.

#include "PowerUpScene.hpp"
#include "core/ItemAddHero.hpp"
#include "hero/PlaySparksSkis.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/ParticleSystem.hpp"

namespace dashra::test {
namespace {

// Checks the shipped power-up content against the code that consumes it, on a fixture that adds
// nothing to the shared scene. The first test follows each item from its template to its drawn
// models, then through its attachment table to the hero's bones, and finally wears it. The second
// feeds the loader a deliberately broken table and reads back the errors. The third starts a run,
// mounts the board and looks at the two spark emitters.
class PowerUpContentTest : public PowerUpWorld {};

TEST_F(PowerUpContentTest, EveryItemModelExistsAndEveryWornModelFitsTheFirstCharacter) {
  ModelLibrary models;
  std::vector<std::string> errors;
  models.LoadDirectory(std::string(DASHRA_SOURCE_DIR) + "/content/models", errors);
  // The message is evaluated on failure only, when the list has a first entry to read.
  EXPECT_TRUE(errors.empty()) << errors.front();
  for (const char* name :
       {"Skis001", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Cable", "HotAirBalloon"}) {
    Node* item = loader->Template(name);
    ASSERT_NE(item, nullptr) << name;
    std::vector<MeshRenderer*> renderers = item->GetComponentsInChildren<MeshRenderer>(true);
    EXPECT_FALSE(renderers.empty()) << name;
    for (MeshRenderer* r : renderers) EXPECT_NE(models.Find(r->model), nullptr) << name << ": " << r->model;
    // The balloon just needs drawable models; the table, bone and wearing checks below cover the
    // other six items.
    if (std::string(name) == "HotAirBalloon") continue;
    auto* table = item->GetComponent<ItemAddHero>();
    ASSERT_NE(table, nullptr) << name;
    // A record for each body type of the cast (the slim build and the broad one share the bones).
    std::vector<std::string> bodies;
    for (const SetupItemBody& setup : table->setupItem) {
      bodies.push_back(setup.codeBody);
      EXPECT_NE(Modules::GetChildObject(heroNode, setup.nameBoneAdd), nullptr) << name << " " << setup.codeBody;
    }
    // Comparing whole lists demands exactly two records in this order, so a missing, extra or
    // swapped body type fails.
    EXPECT_EQ(bodies, (std::vector<std::string>{"001", "002"})) << name;
    EXPECT_EQ(hero->codeBody, "001");
    Node* worn = Modules::SetModelUseItem(heroNode, hero->codeBody, item, name, true);
    ASSERT_NE(worn, nullptr) << name;
  }
}

TEST_F(PowerUpContentTest, BadAttachmentTablesAreReportedWithTheirRecord) {
  // One fault each in records 0 to 2 (no bone, two numbers for a point, an unknown field), then a
  // well-formed record 3. Three errors are expected, in record order and counted from zero.
  auto bad = nlohmann::json::parse(R"({"templates": [{"name": "Broken", "components": [{"type": "ItemAddHero",
      "setupItem": [{"codeBody": "001"},
                    {"codeBody": "001", "nameBoneAdd": "HandL", "localPoint": [1, 2]},
                    {"codeBody": "001", "nameBoneAdd": "HandL", "colour": "red"},
                    {"codeBody": "001", "nameBoneAdd": "HandL"}]}]}]})");
  PrefabLoadResult result = loader->LoadJson(bad, "bad.json");
  ASSERT_EQ(result.errors.size(), 3u);
  EXPECT_NE(result.errors[0].find("record 0: needs 'codeBody' and 'nameBoneAdd'"), std::string::npos)
      << result.errors[0];
  EXPECT_NE(result.errors[1].find("record 1: 'localPoint' must be three numbers"), std::string::npos);
  EXPECT_NE(result.errors[2].find("record 2: unknown field 'colour'"), std::string::npos);
  // The good fourth record does not rescue the template: a single error is enough to keep it from
  // being registered.
  EXPECT_EQ(loader->Template("Broken"), nullptr) << "content with errors is refused";
}

TEST_F(PowerUpContentTest, AWallRideThrowsTheBoardsSparksOnItsSide) {
  StartPlay();
  hero->UseSkis();
  Node* board = Modules::GetChildObject(heroNode, "Skis");
  ASSERT_NE(board, nullptr);
  auto* sparks = board->GetComponent<PlaySparksSkis>();
  ASSERT_TRUE(sparks && sparks->parLeft && sparks->parRight);
  ParticleSystem* left = sparks->parLeft->GetComponent<ParticleSystem>();
  ParticleSystem* right = sparks->parRight->GetComponent<ParticleSystem>();
  hero->PlaySparksSkis(true);
  // True stands for the left side, so the other emitter has to stay silent.
  EXPECT_TRUE(left->IsPlaying());
  EXPECT_FALSE(right->IsPlaying());
}

}  // namespace
}  // namespace dashra::test
