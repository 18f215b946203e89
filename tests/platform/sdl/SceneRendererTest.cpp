#include <gtest/gtest.h>

#include "DisplayFixture.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdl/Screenshot.hpp"
#include "platform/sdl/SceneRenderer.hpp"

namespace dashra {
namespace {

using testing::DisplayFixture;
using testing::Near;

class SceneRendererTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    if (IsSkipped()) return;
    ModelRecipe ground{"ground", "test", {{ModelShape::box, {40, 1, 400}, {0, -0.5f, 0}, {}, {0.1f, 0.8f, 0.1f, 1}, 12, true}}};
    models.Add(ground);
    ModelRecipe box{"redBox", "test", {{ModelShape::box, {2, 2, 2}, {0, 1, 0}, {}, {1, 0, 0, 1}, 12, true}}};
    models.Add(box);
    Node* cam = scene.CreateNode("Camera");
    cam->localPosition = {0, 3, -8};
    cam->AddComponent<Camera>();
    // No fog and no light: emissive colours reach the screen as authored.
    scene.renderSettings.fog = false;
    scene.renderSettings.skyTopColor = {0, 0, 1, 1};
    scene.renderSettings.skyHorizonColor = {0, 0, 1, 1};
  }
  Texture Render() {
    renderer.Draw(scene, 540, 960);
    return Screenshot::Capture(540, 960);
  }
  ModelLibrary models;
  Scene scene;
  SceneRenderer renderer{models};
};

TEST_F(SceneRendererTest, SkyAboveGroundBelow) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  Node* g = scene.CreateNode("Ground");
  g->AddComponent<MeshRenderer>()->model = "ground";
  Texture t = Render();
  EXPECT_TRUE(Near(Pixel(t, 270, 50), 0, 0, 255, 8));     // top: sky
  EXPECT_TRUE(Near(Pixel(t, 270, 900), 26, 204, 26, 8));  // bottom: ground
  EXPECT_EQ(renderer.LastStats().instances, 1);
}

TEST_F(SceneRendererTest, InstancesOfOneModelShareADrawCall) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  for (int i = 0; i < 50; ++i) {
    Node* n = scene.CreateNode("Box");
    n->localPosition = {static_cast<float>(i % 5) * 3 - 6, 0, 10.0f + static_cast<float>(i / 5) * 6};
    n->AddComponent<MeshRenderer>()->model = "redBox";
  }
  Node* behind = scene.CreateNode("Behind");
  behind->localPosition = {0, 0, -40};
  behind->AddComponent<MeshRenderer>()->model = "redBox";
  Texture t = Render();
  EXPECT_EQ(renderer.LastStats().instances, 50);
  EXPECT_EQ(renderer.LastStats().culled, 1);
  EXPECT_EQ(renderer.LastStats().drawCalls, 2);  // the boxes, the sky
  int red = 0;
  for (int y = 0; y < 960; y += 4)
    for (int x = 0; x < 540; x += 4) red += Near(Pixel(t, x, y), 255, 0, 0, 8);
  EXPECT_GT(red, 500);
}

}  // namespace
}  // namespace dashra
