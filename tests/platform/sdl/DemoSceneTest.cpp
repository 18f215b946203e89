#include <gtest/gtest.h>

#include <set>

#include "DisplayFixture.hpp"
#include "platform/engine/Input.hpp"
#include "platform/sdl/Renderer.hpp"
#include "platform/sdl/Screenshot.hpp"
#include "support/DemoScene.hpp"

namespace dashra {
namespace {

using testing::DisplayFixture;

class DemoSceneTest : public DisplayFixture {};

TEST_F(DemoSceneTest, TrackAndHudScreenshotShowsSkyAboveAndRoadBelow) {
  Screen::width = 540;
  Screen::height = 960;
  ModelLibrary models;
  DemoScene::AddModels(models);
  Scene scene;
  int renderers = DemoScene::BuildWorld(scene);
  int widgets = DemoScene::BuildHud(scene);
  EXPECT_GT(renderers, 270);
  EXPECT_GE(widgets, 30);
  Renderer renderer(models);
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  renderer.SetOverlayVisible(true);
  for (int i = 0; i < 3; ++i) {
    scene.Frame(1 / 60.0f);
    DemoScene::Animate(scene);
    renderer.Render(scene, 540, 960);
  }
  Texture t = renderer.Capture();
  EXPECT_TRUE(Screenshot::WritePng(t, DASHRA_BINARY_DIR "/render-demo.png"));
  // Many colours: a picture, not a cleared frame.
  std::set<unsigned> colours;
  for (size_t i = 0; i < t.rgba.size(); i += 4 * 7)
    colours.insert(t.rgba[i] << 16 | t.rgba[i + 1] << 8 | t.rgba[i + 2]);
  EXPECT_GT(colours.size(), 200u);
  // The sky's top colour above the horizon (left of the HUD counters), grey road below the hero.
  const std::uint8_t* sky = Pixel(t, 270, 150);
  EXPECT_GT(sky[2], sky[0] + 40) << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
  const std::uint8_t* road = Pixel(t, 270, 955);
  EXPECT_LT(std::abs(road[0] - road[1]), 30) << int(road[0]) << "," << int(road[1]) << "," << int(road[2]);
  EXPECT_LT(road[2], sky[2]);
  EXPECT_GT(renderer.World().LastStats().instances, 200);
  EXPECT_LT(renderer.World().LastStats().drawCalls, 12);  // one per model, the sky, the particles
}

}  // namespace
}  // namespace dashra
