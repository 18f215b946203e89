// What the catalogue's fairness check learns about the hero: measured from the game's own prefab
// through its motion, and changing with its tuning.

#include "HeroFixture.hpp"
#include "hero/HeroReachProbe.hpp"

namespace dashra::test {
namespace {

// Each test measures a detached template of the hero, not one placed in the scene. Edits to that
// template carry over to the later measurements of the same test, but not to other tests, since
// the framework builds a new fixture for each.
class HeroReachProbeTest : public HeroWorld {
 protected:
  void SetUp() override {
    HeroWorld::SetUp();
    LoadClips("hero001.json");
    LoadClips("cast.json");  // the display models' poses
    heroTemplate = LoadPrefab("Hero.json");
    // A fatal failure here makes the framework skip the test body, so the helpers below can
    // dereference the template unchecked.
    ASSERT_NE(heroTemplate, nullptr);
  }
  HeroReach Measure(float gameSpeed = Modules::maxSpeedGame) {
    HeroReach reach;
    std::vector<std::string> errors;
    // A failed measurement marks the test as failed but does not stop it; the caller still gets
    // the reach as the probe left it.
    EXPECT_TRUE(HeroReachProbe::Measure(*heroTemplate, gameSpeed, "Hero.json", reach, errors))
        << (errors.empty() ? "" : errors.front());
    return reach;
  }
  // Needs at least one sample, because the result of the search is dereferenced directly.
  static float Peak(const HeroReach& reach) {
    return *std::max_element(reach.jumpFeet.begin(), reach.jumpFeet.end());
  }
  HeroController& Tuning() { return *heroTemplate->GetComponent<HeroController>(); }
  Node* heroTemplate = nullptr;
};

TEST_F(HeroReachProbeTest, TheJumpLaneChangeRollAndBodyAreTheHerosOwn) {
  HeroReach reach = Measure();
  EXPECT_NEAR(Peak(reach), Tuning().jumpNormalHeight, 0.05f);
  EXPECT_EQ(reach.jumpFeet.back(), 0.0f) << "the last sample is the landing";
  EXPECT_GT(reach.JumpFallSeconds(), 0.2f);
  // The fall is only part of the jump: at least a tenth of a second must remain for the time
  // before it.
  EXPECT_LT(reach.JumpFallSeconds(), reach.JumpSeconds() - 0.1f);
  EXPECT_NEAR(reach.laneChangeSeconds, 0.2f, 0.05f);
  EXPECT_NEAR(reach.rollSeconds, 0.7f, 0.1f);
  EXPECT_FLOAT_EQ(reach.heroHeight, 3.0f);
  EXPECT_FLOAT_EQ(reach.rollHeight, 1.5f);
  EXPECT_FLOAT_EQ(reach.heroHalfWidth, 0.8f);
}

TEST_F(HeroReachProbeTest, ItFollowsTheTuningAndTheGameSpeed) {
  HeroReach authored = Measure();
  // The push that ends a jump grows with the game speed: at the start of a run it lasts longer.
  EXPECT_GT(Measure(0.78f).JumpSeconds(), authored.JumpSeconds() + 0.02f);
  Tuning().jumpNormalHeight = 3;
  HeroReach lower = Measure();
  EXPECT_NEAR(Peak(lower), 3.0f, 0.05f);
  EXPECT_LT(lower.JumpSeconds(), authored.JumpSeconds());
  Tuning().timeFallNormal += 0.3f;  // hangs longer at the top
  // Compared with the lowered jump, not the authored one, because the height of 3 is still set on
  // the template.
  EXPECT_NEAR(Measure().JumpSeconds(), lower.JumpSeconds() + 0.3f, 0.05f);
  Tuning().speedMoveLeftRight *= 2;
  // Doubled speed should about halve the time: from 0.2 s authored the limit is 0.15 s, which
  // leaves room for whole frames.
  EXPECT_LT(Measure().laneChangeSeconds, authored.laneChangeSeconds * 0.75f);
}

TEST_F(HeroReachProbeTest, TheGamesSharedStateIsLeftAsItWasFound) {
  Random::Seed(11);
  float next = Random::Value();
  // Seeding again rewinds the generator, so the draw after the measurement equals this one only if
  // the sequence was left in place.
  Random::Seed(11);
  int gameOvers = 0;
  HeroController::hooks.handleGameOver = [&] { ++gameOvers; };
  Modules::statusGame = StatusGame::menu;
  Modules::speedGame = 0.78f;
  Modules::mainCharacter = nullptr;
  scene.Frame(kFrame);
  std::int64_t frames = Time::frameCount;
  double time = Time::time;

  Measure();
  EXPECT_EQ(Random::Value(), next);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_EQ(Modules::speedGame, 0.78f);
  EXPECT_EQ(Modules::mainCharacter, nullptr);
  EXPECT_EQ(Time::frameCount, frames);
  EXPECT_EQ(Time::time, time);
  EXPECT_EQ(Scene::Current(), &scene);
  ASSERT_TRUE(HeroController::hooks.handleGameOver);
  HeroController::hooks.handleGameOver();
  // A count of exactly one shows two things: the test's own hook is installed again, and the
  // measurement never called it.
  EXPECT_EQ(gameOvers, 1);
}

TEST_F(HeroReachProbeTest, ATemplateWithoutAHeroIsReported) {
  Node* plain = scene.CreateTemplateNode("Hero");
  HeroReach reach;
  std::vector<std::string> errors;
  EXPECT_FALSE(HeroReachProbe::Measure(*plain, 1.5f, "content/prefabs: Hero", reach, errors));
  // The whole list is compared, so there must be a single error, and it must start with the label
  // passed in.
  EXPECT_EQ(errors, std::vector<std::string>{"content/prefabs: Hero: the hero needs a HeroController whose "
                                             "'myCollider' carries a BoxCollider"});
}

}  // namespace
}  // namespace dashra::test
