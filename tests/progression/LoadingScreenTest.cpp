/*
 * Steps loading screen components through simulated frames and checks what they show at chosen
 * moments. Time passes through the step given to Scene::Frame, so frame counts stand for seconds.
 * The controller starts the build, reads its progress and loads the next scene through callbacks,
 * which the test fills with lambdas over local variables. CallStart comes after the fields are
 * filled, since it already publishes poolTerrains to Modules.
 */
#include <gtest/gtest.h>

#include "core/Modules.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/LoadController.hpp"
#include "progression/TextLoading.hpp"

namespace dashra {
namespace {

TEST(LoadControllerTest, TheBarFillsWithThePoolAndTheNextSceneLoadsAfterTheClosingEffect) {
  Modules::ResetToDefaults();
  Scene scene;
  auto* controller = scene.CreateNode("Loading")->AddComponent<LoadController>();
  controller->poolTerrains = scene.CreateNode("PoolTerrains");
  controller->poolOthers = scene.CreateNode("PoolOthers");
  controller->imageProgress = scene.CreateNode("Bar")->AddComponent<Image>();
  controller->colorStart = {1, 0, 0, 1};
  controller->colorEnd = {0, 0, 1, 1};
  controller->panelEffect = scene.CreateNode("Effect");
  controller->panelEffect->SetActive(false);
  int built = 0, total = 10;
  bool started = false;
  controller->startBuildPool = [&] { started = true; };
  controller->poolCompletion = [&] { return static_cast<float>(built) / total; };
  std::string loaded;
  controller->loadScene = [&](const std::string& name) { loaded = name; };
  controller->CallStart();
  EXPECT_EQ(Modules::poolTerrains, controller->poolTerrains);

  // At 0.02 s a step, 50 frames make one second. The count rises before the frame runs, so the
  // controller can read the new fraction in that same frame.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (started && built < total) ++built;  // one pool instance per frame
      scene.Frame(0.02f);
    }
  };
  frames(49);  // 0.98 s: the build waits 1 s
  EXPECT_FALSE(started);
  frames(6);
  EXPECT_TRUE(started);
  Image* bar = controller->imageProgress;
  EXPECT_GT(bar->fillAmount, 0.0f);
  EXPECT_LT(bar->fillAmount, 1.0f);
  EXPECT_NEAR(bar->color.r, 1 - bar->fillAmount, 1e-5);  // blended by the fraction
  EXPECT_NEAR(bar->color.b, bar->fillAmount, 1e-5);
  // Ten frames are enough for ten instances, wherever in the previous six frames the build began.
  frames(10);
  EXPECT_EQ(bar->fillAmount, 1.0f);
  EXPECT_TRUE(controller->panelEffect->ActiveSelf());
  EXPECT_EQ(loaded, "");
  frames(60);  // 1.2 s after the bar filled
  EXPECT_EQ(loaded, "MainGame");
}

TEST(TextLoadingTest, DotsCountOneToThreeThenStartAgain) {
  Modules::ResetToDefaults();
  Scene scene;
  Node* n = scene.CreateNode("Label");
  auto* label = n->AddComponent<Text>();
  auto* loading = n->AddComponent<TextLoading>();
  loading->textLoading = label;
  loading->CallStart();
  std::vector<std::string> seen;
  // Six seconds hold six changes, at 0.25 s, 1.25 s and so on to 5.25 s. With the text of the
  // first frame at index 0, that makes seven entries.
  for (int i = 0; i < 6 * 60; ++i) {
    scene.Frame(1.0f / 60);
    if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
  }
  // 0.25 s, then every second: 1, 2, 3, 0, 1, 2 dots (the word is the key without a text table)
  ASSERT_GE(seen.size(), 7u);
  EXPECT_EQ(seen[1], "topLoading.");
  EXPECT_EQ(seen[2], "topLoading..");
  EXPECT_EQ(seen[3], "topLoading...");
  EXPECT_EQ(seen[4], "topLoading");
  EXPECT_EQ(seen[5], "topLoading.");
}

}  // namespace
}  // namespace dashra
