/*
 * Draws small scenes into a real window, reads the pixels back and judges them by colour. The
 * fixture supplies a camera, a blue sky and emissive models in plain colours, so a model can be
 * recognized by the colour of its pixels. Centroid reduces a picture to the count and mean
 * position of one colour, which lets tests compare two renders without exact images. Init has to
 * succeed before the first Render, and LastStats describes the latest draw.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "DisplayFixture.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/ShadowBlob.hpp"
#include "platform/sdl/SceneRenderer.hpp"
#include "platform/sdl/Renderer.hpp"
#include "platform/sdl/Screenshot.hpp"

namespace dashra {
namespace {

using testing::DisplayFixture;
using testing::Near;

class SceneRendererTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // The skip in the base SetUp returns from that function alone, so without this check the setup
    // would go on without a window.
    if (IsSkipped()) return;
    // One unit thick and centred at -0.5, so its top is y = 0, where the other models stand.
    ModelRecipe ground{"ground",
                       "test",
                       {{ModelShape::box, {40, 1, 400}, {0, -0.5f, 0}, {}, {0.1f, 0.8f, 0.1f, 1}, 12, true}}};
    models.Add(ground);
    ModelRecipe box{"redBox", "test", {{ModelShape::box, {2, 2, 2}, {0, 1, 0}, {}, {1, 0, 0, 1}, 12, true}}};
    models.Add(box);
    Node* cam = scene.CreateNode("Camera");
    cam->localPosition = {0, 3, -8};
    cam->AddComponent<Camera>();
    // No fog and no light: emissive colours reach the screen as authored.
    scene.renderSettings.fog = false;
    scene.renderSettings.skyTopColor = {0, 0, 1, 1};
    // The same blue as the top, so the sky has one colour at any height.
    scene.renderSettings.skyHorizonColor = {0, 0, 1, 1};
  }
  Texture Render() {
    renderer.Draw(scene, 540, 960);
    // Reads back what Draw has just left in the window, so both must use the same size.
    return Screenshot::Capture(540, 960);
  }
  // Declared before the renderer, which is constructed from it. Tests may still add models after
  // Init, as long as they do so before drawing.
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
  // 0.1 * 255 = 25.5 and 0.8 * 255 = 204, the authored colour without lighting.
  EXPECT_TRUE(Near(Pixel(t, 270, 900), 26, 204, 26, 8));  // bottom: ground
  EXPECT_EQ(renderer.LastStats().instances, 1);
}

TEST_F(SceneRendererTest, InstancesOfOneModelShareADrawCall) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  for (int i = 0; i < 50; ++i) {
    Node* n = scene.CreateNode("Box");
    // Five columns from x = -6 to 6 and ten rows from z = 10 to 64, all in front of the camera at
    // z = -8.
    n->localPosition = {static_cast<float>(i % 5) * 3 - 6, 0, 10.0f + static_cast<float>(i / 5) * 6};
    n->AddComponent<MeshRenderer>()->model = "redBox";
  }
  Node* behind = scene.CreateNode("Behind");
  // Behind the camera, so it has to be counted as culled and not as an instance.
  behind->localPosition = {0, 0, -40};
  behind->AddComponent<MeshRenderer>()->model = "redBox";
  Texture t = Render();
  EXPECT_EQ(renderer.LastStats().instances, 50);
  EXPECT_EQ(renderer.LastStats().culled, 1);
  EXPECT_EQ(renderer.LastStats().drawCalls, 2);  // the boxes, the sky
  int red = 0;
  for (int y = 0; y < 960; y += 4)
    for (int x = 0; x < 540; x += 4) red += Near(Pixel(t, x, y), 255, 0, 0, 8);
  // Samples every fourth pixel both ways, so 500 hits stand for about 8000 red pixels.
  EXPECT_GT(red, 500);
}

// Mean position of the pixels near a colour, x from the left and y from the top; count in `n`.
Vector2 Centroid(const Texture& t, int r, int g, int b, int& n) {
  double sx = 0, sy = 0;
  // Samples every second pixel in both directions, so n is about a quarter of the area covered.
  n = 0;
  for (int y = 0; y < t.height; y += 2)
    for (int x = 0; x < t.width; x += 2)
      if (Near(DisplayFixture::Pixel(t, x, y), r, g, b, 12)) {
        sx += x;
        sy += y;
        ++n;
      }
  // No match gives the zero vector, which looks like the top left corner; callers have to look at
  // n before they use the position.
  return n ? Vector2{static_cast<float>(sx / n), static_cast<float>(sy / n)} : Vector2{};
}

// Settings for one render and the way the pillar should move compared with the unbent picture.
struct BendCase {
  float horizontalBend, verticalBend, bias;
  bool enabled;
  int dx, dy;  // expected direction of the shift on screen (x right, y down), 0: none
};

void PrintTo(const BendCase& c, std::ostream* os) {
  *os << "bend " << c.horizontalBend << "/" << c.verticalBend << " bias " << c.bias
      << (c.enabled ? "" : " off");
}

class CurvedWorld : public SceneRendererTest, public ::testing::WithParamInterface<BendCase> {};

TEST_P(CurvedWorld, MovesFarPointsSidewaysAndDown) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  models.Add({"pillar", "test", {{ModelShape::box, {2, 6, 2}, {0, 3, 0}, {}, {1, 0, 0, 1}, 12, true}}});
  Node* p = scene.CreateNode("Pillar");
  p->localPosition = {0, 0, 60};
  p->AddComponent<MeshRenderer>()->model = "pillar";
  int n0 = 0, n1 = 0;
  // The reference picture, taken before this test sets any bend.
  Vector2 straight = Centroid(Render(), 255, 0, 0, n0);
  RenderSettings& rs = scene.renderSettings;
  rs.curvedHorizontalBend = rs.curvedVerticalBend = 0;
  rs.curvedHorizontalBend = GetParam().horizontalBend;
  rs.curvedVerticalBend = GetParam().verticalBend;
  rs.curvedHorizontalBias = rs.curvedVerticalBias = GetParam().bias;
  rs.curvedEnabled = GetParam().enabled;
  Vector2 bent = Centroid(Render(), 255, 0, 0, n1);
  ASSERT_GT(n0, 20);
  ASSERT_GT(n1, 20);
  // A bend must move the centre by more than 10 pixels in the expected direction; otherwise it has
  // to stay within half a pixel.
  auto check = [](float moved, int expected) {
    if (expected > 0)
      EXPECT_GT(moved, 10);
    else if (expected < 0)
      EXPECT_LT(moved, -10);
    else
      EXPECT_NEAR(moved, 0, 0.5);
  };
  check(bent.x - straight.x, GetParam().dx);
  check(bent.y - straight.y, GetParam().dy);
}

// The last two cases expect no movement: one has the effect switched off, the other a bias of 100.
// The pillar is 68 units ahead of the camera, nearer than that bias, so the bend does not reach
// it.
INSTANTIATE_TEST_SUITE_P(Cases, CurvedWorld,
                         ::testing::Values(BendCase{1, 0, 0, true, 1, 0}, BendCase{-1, 0, 0, true, -1, 0},
                                           BendCase{0, 1, 0, true, 0, 1}, BendCase{1, 1, 0, false, 0, 0},
                                           BendCase{1, 1, 100, true, 0, 0}));

TEST_F(SceneRendererTest, FogHidesDistanceInItsColour) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  Node* near = scene.CreateNode("Near");
  near->localPosition = {-2, 0, 2};
  near->AddComponent<MeshRenderer>()->model = "redBox";
  Node* far = scene.CreateNode("Far");
  far->localPosition = {0, 1, 90};
  far->localScale = {8, 8, 1};
  far->AddComponent<MeshRenderer>()->model = "redBox";
  RenderSettings& rs = scene.renderSettings;
  rs.fog = true;
  rs.fogMode = FogMode::linear;
  rs.fogStartDistance = 5;
  // The far box is some 98 units from the camera, well beyond 60, so it turns fully green. The
  // near one, about 9 away, gets (9 - 5) / 55, or 7 percent: some 19 levels of green, more than
  // Centroid's tolerance of 12. That is why no pure red is left anywhere.
  rs.fogEndDistance = 60;
  rs.fogColor = {0, 1, 0, 1};
  Texture t = Render();
  int farRed = 0, green = 0;
  Centroid(t, 255, 0, 0, farRed);
  Centroid(t, 0, 255, 0, green);
  EXPECT_GT(green, 50);  // the far box is all fog
  // Exponential squared fog with a low density leaves the far box mostly red.
  rs.fogMode = FogMode::exponentialSquared;
  // At 98 units the box keeps exp(-(98 * 0.002)^2), about 0.96 of its red. The fog then adds some
  // 10 levels of green, still within Centroid's tolerance.
  rs.fogDensity = 0.002f;
  int red = 0;
  Centroid(Render(), 255, 0, 0, red);
  EXPECT_GT(red, green / 2);
  EXPECT_EQ(farRed, 0);
}

TEST_F(SceneRendererTest, ShadowBlobDarkensTheGroundAndParticlesShow) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  models.Add({"white", "test", {{ModelShape::box, {40, 1, 400}, {0, -0.5f, 0}, {}, {1, 1, 1, 1}, 12, true}}});
  scene.CreateNode("Ground")->AddComponent<MeshRenderer>()->model = "white";
  Node* blob = scene.CreateNode("Shadow");
  // Slightly above the ground's top at y = 0, so the two surfaces do not compete at the same
  // depth.
  blob->localPosition = {0, 0.02f, 4};
  blob->localScale = {3, 1, 3};
  blob->AddComponent<ShadowBlob>()->opacity = 0.8f;
  Node* sparks = scene.CreateNode("Sparks");
  sparks->localPosition = {3, 2, 6};
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->burstCount = 20;
  ps->startSpeed = 0;
  ps->startSize = 0.6f;
  // Equal start and end colours make the result independent of a particle's age.
  ps->startColor = ps->endColor = {1, 0, 1, 1};
  // No frame runs before Render, so the burst of 20 has to exist as soon as Play returns.
  ps->Play();
  Texture t = Render();
  EXPECT_EQ(renderer.LastStats().shadows, 1);
  EXPECT_EQ(renderer.LastStats().particles, 20);
  // Centre of the blob, on screen below the middle: dark; beside it: white ground.
  int dark = 0, white = 0, magenta = 0;
  // Opacity 0.8 over white leaves 255 * 0.2 = 51.
  Centroid(t, 51, 51, 51, dark);
  Centroid(t, 255, 255, 255, white);
  Centroid(t, 255, 0, 255, magenta);
  EXPECT_GT(dark, 20);
  EXPECT_GT(white, 1000);
  EXPECT_GT(magenta, 20);
}

TEST_F(SceneRendererTest, AnInterpolatedBodyIsDrawnBehindItsLastStep) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  models.Add({"yellowBox", "test", {{ModelShape::box, {1, 1, 1}, {}, {}, {1, 1, 0, 1}, 12, true}}});
  Node* n = scene.CreateNode("Mover");
  n->AddComponent<MeshRenderer>()->model = "redBox";
  Node* part = scene.CreateNode("Part", n);  // carried along with its body
  part->localPosition = {0, 3, 0};
  part->AddComponent<MeshRenderer>()->model = "yellowBox";
  auto* body = n->AddComponent<Rigidbody>();
  body->useGravity = false;
  // A step is 0.02 s. Two frames make 0.0333 s: one step, which puts the node at x = 1, and 0.0133
  // s left over, two thirds of a step. Interpolated, the body is drawn at about x = 0.67.
  body->velocity = {50, 0, 0};  // one unit a step, to the right
  scene.Frame(1.0f / 60);
  scene.Frame(1.0f / 60);  // one step run, two thirds of the next still to come
  int count = 0;
  Texture atNode = Render();
  // Nothing but this flag changes between the two renders and no frame runs, so the shift comes
  // from drawing alone.
  body->interpolate = true;
  Texture interpolated = Render();
  // Red is the body and yellow its child: both must shift, or the child would come loose from its
  // parent on screen.
  for (auto [r, g, b] : {std::tuple{255, 0, 0}, std::tuple{255, 255, 0}}) {
    Vector2 there = Centroid(atNode, r, g, b, count);
    ASSERT_GT(count, 50);
    Vector2 drawn = Centroid(interpolated, r, g, b, count);
    EXPECT_LT(drawn.x, there.x - 10) << "a third of a unit back towards the previous step";
    EXPECT_NEAR(drawn.y, there.y, 1);
  }
}

TEST_F(SceneRendererTest, BackFacesAreCulledAlsoOnMirroredNodes) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  // A blue box inside a red one: it shows only if the red box's front faces were culled.
  models.Add({"nested",
              "test",
              {{ModelShape::box, {3, 3, 3}, {0, 1.5f, 0}, {}, {1, 0, 0, 1}, 12, true},
               {ModelShape::box, {1, 1, 1}, {0, 1.5f, 0}, {}, {0, 0, 1, 1}, 12, true}}});
  Node* a = scene.CreateNode("A");
  a->localPosition = {-1, 0, 8};
  a->AddComponent<MeshRenderer>()->model = "nested";
  // Black, because the fixture's blue sky would be counted as the inner box.
  scene.renderSettings.skyTopColor = scene.renderSettings.skyHorizonColor = {0, 0, 0, 1};
  int red = 0, blue = 0, mirroredRed = 0, mirroredBlue = 0;
  Texture t = Render();
  Centroid(t, 255, 0, 0, red);
  Centroid(t, 0, 0, 255, blue);
  // A negative scale on one axis reverses the winding on screen, so culling has to swap sides for
  // this node. The boxes are symmetric about the node, so the picture should stay nearly the same.
  a->localScale = {-1, 1, 1};
  scene.CreateNode("Ghost")->AddComponent<MeshRenderer>()->model = "no such model";  // skipped, logged once
  Texture m = Render();
  Centroid(m, 255, 0, 0, mirroredRed);
  Centroid(m, 0, 0, 255, mirroredBlue);
  EXPECT_GT(red, 500);
  EXPECT_EQ(blue, 0);
  EXPECT_NEAR(mirroredRed, red, red * 0.05);
  EXPECT_EQ(mirroredBlue, 0);
  // The node with the unknown model is not counted.
  EXPECT_EQ(renderer.LastStats().instances, 1);
}

TEST_F(SceneRendererTest, PicturesFromAnotherCameraLeaveTheWindowAlone) {
  Renderer full(models);
  std::string error;
  ASSERT_TRUE(full.Init(error)) << error;
  Node* box = scene.CreateNode("Box");
  box->localPosition = {30, 0, 0};  // out of the main camera's view
  box->AddComponent<MeshRenderer>()->model = "redBox";
  Node* side = scene.CreateNode("RaceCamera");
  side->localPosition = {30, 1, -6};
  // Below the fixture camera's depth, so that one stays the main view.
  side->AddComponent<Camera>()->depth = -1;  // not the main view
  full.Render(scene, 540, 960);
  Texture before = full.Capture();
  Texture picture = full.RenderPicture(scene, *side->GetComponent<Camera>(), 60, 80);
  ASSERT_EQ(picture.width, 60);
  ASSERT_EQ(picture.height, 80);
  // The camera stands at the height of the box's centre and straight in front of it, so the middle
  // pixel is red.
  EXPECT_TRUE(Near(Pixel(picture, 30, 40), 255, 0, 0, 8));
  EXPECT_TRUE(Near(Pixel(picture, 30, 2), 0, 0, 255, 8));  // its sky
  Texture after = full.Capture();
  // Compares the whole window byte for byte, so drawing the small picture must not leave a trace
  // in it.
  EXPECT_EQ(before.rgba, after.rgba);
  // A zero width yields an invalid texture instead of a picture.
  EXPECT_FALSE(full.RenderPicture(scene, *side->GetComponent<Camera>(), 0, 80).Valid());
}

TEST_F(SceneRendererTest, NoCameraClearsToTheFogColour) {
  std::string error;
  ASSERT_TRUE(renderer.Init(error)) << error;
  // Removed at once, because no frame runs in this test to carry out a deferred Destroy.
  scene.DestroyImmediate(scene.Root().FindChild("Camera"));
  scene.renderSettings.fogColor = {1, 1, 0, 1};
  Texture t = Render();
  // The fixture switched fog off, yet its colour still serves as the clear colour. Two opposite
  // corners stand for the whole window.
  EXPECT_TRUE(Near(Pixel(t, 10, 10), 255, 255, 0, 2));
  EXPECT_TRUE(Near(Pixel(t, 530, 950), 255, 255, 0, 2));
}

}  // namespace
}  // namespace dashra
