/*
 * Builds small widget trees on a canvas, renders them through the real renderer and checks the
 * colours of the captured pixels. Expected places are worked out by hand: canvas points count from
 * the bottom-left and are multiplied by 1.125, while pixel rows count from the top, so a canvas
 * height y becomes row 960 - 1.125 * y. Most tests place nodes with Widget, take a picture with
 * Draw and judge it with Share for areas or Near for single pixels. The text test also counts
 * rasterised pictures, and the last test inspects the sprite atlas directly.
 */
#include <gtest/gtest.h>

#include "DisplayFixture.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/Text.hpp"
#include "platform/sdl/Renderer.hpp"
#include "platform/sdl/Screenshot.hpp"

namespace dashra {
namespace {

using testing::DisplayFixture;
using testing::Near;

// Canvas of the 540 x 960 window: scale 1.125, so 480 x 853.3 reference pixels.
class UiRendererTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked here
    // before the renderer is initialised without a display.
    if (IsSkipped()) return;
    // These are static and must agree with the size passed to Render in Draw, since the 1.125
    // scale used throughout the tests belongs to this window size.
    Screen::width = 540;
    Screen::height = 960;
    std::string error;
    ASSERT_TRUE(renderer.Init(error)) << error;
    scene.renderSettings.fogColor = {0, 0, 0, 1};  // no camera: the frame clears to this
    canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  // A widget centred at a canvas point (reference pixels from the bottom-left).
  Node* Widget(Node* parent, Vector2 centre, Vector2 size) {
    Node* n = scene.CreateNode("W", parent);
    auto* rt = n->AddComponent<RectTransform>();
    // Both anchors in the parent's bottom-left corner make the position an offset from there and
    // the size absolute. On the canvas, a centre of {240, 400} lands at pixel (270, 510).
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    return n;
  }
  Texture Draw() {
    renderer.Render(scene, 540, 960);
    return renderer.Capture();
  }
  // Fraction of pixels of a screen rectangle (y from the top) near a colour.
  static double Share(const Texture& t, int x0, int y0, int x1, int y1, int r, int g, int b) {
    // The right and bottom bounds are exclusive, and a colour may be off by 40 to allow for
    // blending at edges. A rectangle without pixels yields 0 instead of dividing by zero, so
    // callers must pass the smaller row first.
    int hit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) hit += Near(Pixel(t, x, y), r, g, b, 40);
    return all ? static_cast<double>(hit) / all : 0;
  }
  ModelLibrary models;
  Scene scene;
  // Declared after models because it is constructed from it; members are also destroyed in reverse
  // order, so the library outlives the renderer.
  Renderer renderer{models};
  Node* canvas = nullptr;
};

// The cases below show how origins count: 0 starts at the top, 1 at the right and 2 at the bottom.
// The sweep then runs clockwise or counter-clockwise from there.
struct RadialCase {
  float amount;
  int origin;
  bool clockwise;
  // Expected red share of the quadrants: top-right, bottom-right, bottom-left, top-left.
  double quadrants[4];
};

void PrintTo(const RadialCase& c, std::ostream* os) {
  *os << "amount " << c.amount << " origin " << c.origin
      << (c.clockwise ? " clockwise" : " counter-clockwise");
}

class UiRadialFill : public UiRendererTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(UiRadialFill, CoversItsShareFromItsOrigin) {
  const RadialCase& c = GetParam();
  Node* n = Widget(canvas, {240, 400}, {200, 200});
  auto* img = n->AddComponent<Image>();
  img->color = {1, 0, 0, 1};
  img->fillMethod = FillMethod::radial360;
  img->fillAmount = c.amount;
  img->fillOrigin = c.origin;
  img->fillClockwise = c.clockwise;
  Texture t = Draw();
  // Screen rectangle: centre (270, 960 - 450), half size 112.5.
  const int cx = 270, cy = 960 - 450, h = 112;
  // The half size is rounded down to 112, which keeps the partly covered border pixels out of the
  // share.
  double total = Share(t, cx - h, cy - h, cx + h, cy + h, 255, 0, 0);
  EXPECT_NEAR(total, c.amount, 0.02);
  double q[4] = {Share(t, cx, cy - h, cx + h, cy, 255, 0, 0), Share(t, cx, cy, cx + h, cy + h, 255, 0, 0),
                 Share(t, cx - h, cy, cx, cy + h, 255, 0, 0), Share(t, cx - h, cy - h, cx, cy, 255, 0, 0)};
  // The total alone would not notice a sweep that starts at the wrong side or turns the wrong way,
  // so each quadrant is compared too. The tolerance leaves room for pixels along the cut.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], c.quadrants[i], 0.04) << "quadrant " << i;
}

// The 0.75 case starts at the right and turns clockwise through bottom-right, bottom-left and
// top-left, leaving only the top-right quadrant empty. The zero case must draw nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRadialFill,
    ::testing::Values(RadialCase{0.25f, 0, true, {1, 0, 0, 0}}, RadialCase{0.5f, 0, true, {1, 1, 0, 0}},
                      RadialCase{0.25f, 0, false, {0, 0, 0, 1}}, RadialCase{0.25f, 2, true, {0, 0, 1, 0}},
                      RadialCase{0.75f, 1, true, {0, 1, 1, 1}}, RadialCase{0.0f, 0, true, {0, 0, 0, 0}}));

// Four widgets share one frame, placed far enough apart that each can be sampled without its
// neighbours.
TEST_F(UiRendererTest, LinearFillsClipTintAndFade) {
  // Horizontal fill from the left, half full.
  auto* h = Widget(canvas, {120, 700}, {160, 80})->AddComponent<Image>();
  h->color = {0, 1, 0, 1};
  h->fillMethod = FillMethod::horizontal;
  // The image spans canvas x 40 to 200, so the fill ends at 120. The samples below stop 5 units
  // short of that edge on either side.
  h->fillAmount = 0.5f;
  // A parent that clips a child twice its size.
  Node* mask = Widget(canvas, {360, 700}, {100, 100});
  mask->AddComponent<Image>()->clipChildren = true;
  mask->GetComponent<Image>()->color = {0, 0, 1, 1};
  auto* child = scene.CreateNode("Big", mask)->AddComponent<RectTransform>();
  // Around the mask's centre this would reach canvas x 210 to 510, while the mask ends at 410. The
  // strip from 420 to 470 therefore shows yellow only if clipping fails.
  child->sizeDelta = {300, 300};
  child->GetNode().AddComponent<Image>()->color = {1, 1, 0, 1};
  // A disabled button is tinted by its disabled colour.
  Node* b = Widget(canvas, {120, 400}, {100, 100});
  // White, so that the tint multiplied into it comes out as the pure disabled colour.
  b->AddComponent<Image>()->color = {1, 1, 1, 1};
  auto* button = b->AddComponent<Button>();
  button->interactable = false;
  button->disabledColor = {1, 0, 1, 1};
  // Half transparent white over black through a canvas group.
  Node* g = Widget(canvas, {360, 400}, {100, 100});
  // Half of 255 over the black clear colour gives the grey of about 128 checked at the end;
  // another background would change that number.
  g->AddComponent<CanvasGroup>()->alpha = 0.5f;
  g->AddComponent<Image>()->color = {1, 1, 1, 1};

  Texture t = Draw();
  auto sx = [](float x) { return static_cast<int>(x * 1.125f); };
  // Flips the axis: sy(735) is 960 - 826 = 134 and sy(665) is 212. The larger canvas height
  // therefore goes first in the calls below.
  auto sy = [](float y) { return 960 - static_cast<int>(y * 1.125f); };
  EXPECT_GT(Share(t, sx(45), sy(735), sx(115), sy(665), 0, 255, 0), 0.97);     // left half filled
  EXPECT_LT(Share(t, sx(125), sy(735), sx(195), sy(665), 0, 255, 0), 0.03);    // right half empty
  EXPECT_GT(Share(t, sx(315), sy(745), sx(405), sy(655), 255, 255, 0), 0.97);  // child inside the mask
  EXPECT_LT(Share(t, sx(420), sy(745), sx(470), sy(655), 255, 255, 0), 0.01);  // and cut off outside
  EXPECT_GT(Share(t, sx(80), sy(440), sx(160), sy(360), 255, 0, 255), 0.97);
  EXPECT_TRUE(Near(Pixel(t, sx(360), sy(400)), 128, 128, 128, 6));
}

TEST_F(UiRendererTest, SliderFillAndHandleFollowTheValue) {
  Node* s = Widget(canvas, {240, 400}, {200, 20});
  auto* slider = s->AddComponent<Slider>();
  // The value is set before the fill and the handle exist, so both must be placed from it by the
  // time the frame is drawn.
  slider->SetValueWithoutNotify(0.25f);
  auto* fill = scene.CreateNode("Fill", s)->AddComponent<RectTransform>();
  // Stretched over the whole slider, so any shortening to a quarter of the width comes from the
  // slider's value.
  fill->SetStretch();
  fill->GetNode().AddComponent<Image>()->color = {0, 1, 0, 1};
  auto* handle = scene.CreateNode("Handle", s)->AddComponent<RectTransform>();
  handle->sizeDelta = {10, 40};
  handle->GetNode().AddComponent<Image>()->color = {1, 0, 0, 1};
  Texture t = Draw();
  // The slider spans canvas x 140..340; the handle sits at 140 + 0.25 * 200 = 190.
  const int y = 960 - static_cast<int>(400 * 1.125f);
  // 15 pixels up is about 13 canvas units: beyond the slider's half height of 10 but within the
  // handle's 20, so only the handle can be red here.
  EXPECT_TRUE(Near(Pixel(t, static_cast<int>(190 * 1.125f), y - 15), 255, 0, 0, 10));
  // Canvas x 160 lies between the slider's start at 140 and the handle's left edge at 185; 300 is
  // past both, where the black background must show.
  EXPECT_TRUE(Near(Pixel(t, static_cast<int>(160 * 1.125f), y), 0, 255, 0, 10));
  EXPECT_TRUE(Near(Pixel(t, static_cast<int>(300 * 1.125f), y), 0, 0, 0, 10));
}

TEST_F(UiRendererTest, TextIsDrawnInsideItsRectangleAndCached) {
  Node* n = Widget(canvas, {240, 400}, {300, 80});
  auto* text = n->AddComponent<Text>();
  text->text = "HELLO";
  text->fontSize = 48;
  text->color = {1, 1, 0, 1};
  text->outline = false;
  Texture t = Draw();
  const int x0 = static_cast<int>(90 * 1.125f), x1 = static_cast<int>(390 * 1.125f);
  const int y0 = 960 - static_cast<int>(440 * 1.125f), y1 = 960 - static_cast<int>(360 * 1.125f);
  // Letters cover only part of their rectangle, so a small share is enough to prove that they were
  // drawn.
  EXPECT_GT(Share(t, x0, y0, x1, y1, 255, 255, 0), 0.05);
  // Exactly zero: no text may spill above the rectangle. The two rows next to its edge are left
  // out.
  EXPECT_EQ(Share(t, 0, 0, 540, y0 - 2, 255, 255, 0), 0.0);
  renderer.Render(scene, 540, 960);
  EXPECT_EQ(renderer.Texts().Rasterised(), 1u);  // the second frame reused the picture
  text->text = "HELLO!";
  // The changed string needs a picture of its own, which raises the running count from 1 to 2.
  renderer.Render(scene, 540, 960);
  EXPECT_EQ(renderer.Texts().Rasterised(), 2u);
}

TEST_F(UiRendererTest, ALeftAlignedLabelInArabicStandsAtTheRightOfItsRectangle) {
  Node* n = Widget(canvas, {240, 400}, {400, 80});
  auto* text = n->AddComponent<Text>();
  text->text = "اللغة";
  text->fontSize = 40;
  text->color = {1, 1, 0, 1};
  text->outline = false;
  // Asks for the left on purpose: the right-to-left text has to turn this into right alignment.
  text->alignment = TextAlignment::middleLeft;
  text->fontLanguage = 6;
  Texture t = Draw();
  // The rectangle spans canvas x 40..440; its left and right quarters on screen.
  const int y0 = 960 - static_cast<int>(440 * 1.125f), y1 = 960 - static_cast<int>(360 * 1.125f);
  const int leftEnd = static_cast<int>(140 * 1.125f), rightStart = static_cast<int>(340 * 1.125f);
  // Together these two checks pin the side: no ink in the left quarter, and some in the right one,
  // so a label that was not drawn at all fails as well.
  EXPECT_EQ(Share(t, static_cast<int>(40 * 1.125f), y0, leftEnd, y1, 255, 255, 0), 0.0);
  EXPECT_GT(Share(t, rightStart, y0, static_cast<int>(440 * 1.125f), y1, 255, 255, 0), 0.05);
}

TEST_F(UiRendererTest, RawImagesShowTheirPictureAndFollowReplacement) {
  auto picture = std::make_shared<Texture>();
  picture->width = 2;
  picture->height = 2;
  picture->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};  // red row over blue row
  auto* raw = Widget(canvas, {240, 400}, {200, 200})->AddComponent<RawImage>();
  raw->texture = picture;
  Texture t = Draw();
  // The image spans canvas y 300 to 500. Both samples stay 30 units inside its edges, far from the
  // middle, where filtering may mix the red and blue rows.
  const int x = 270, top = 960 - static_cast<int>(470 * 1.125f),
            bottom = 960 - static_cast<int>(330 * 1.125f);
  EXPECT_TRUE(Near(Pixel(t, x, top), 255, 0, 0, 10));
  EXPECT_TRUE(Near(Pixel(t, x, bottom), 0, 0, 255, 10));
  // A new picture (a streamed view's next frame) replaces the old one.
  auto next = std::make_shared<Texture>(*picture);
  // The new picture keeps the size of the old one, so a renderer that compared only dimensions
  // would go on showing red and blue.
  std::fill(next->rgba.begin(), next->rgba.end(), 255);
  raw->texture = next;
  // Drops the test's own hold on the old picture, so the next draw must not count on it still
  // being alive.
  picture.reset();
  t = Draw();
  EXPECT_TRUE(Near(Pixel(t, x, top), 255, 255, 255, 10));
  // No picture: a plain rectangle of the colour.
  raw->texture = nullptr;
  raw->color = {0, 1, 0, 1};
  t = Draw();
  EXPECT_TRUE(Near(Pixel(t, x, top), 0, 255, 0, 10));
}

TEST_F(UiRendererTest, EverySpriteTheGameNeedsExists) {
  for (const char* name : {"coin",
                           "key",
                           "hoverboard",
                           "sneakers",
                           "magnet",
                           "jetpack",
                           "multiplier",
                           "hoverbike",
                           "scoreBooster",
                           "headStart",
                           "mysteryBox",
                           "lock",
                           "arrow",
                           "panel",
                           "button",
                           "radialBar",
                           "rewardCoins",
                           "rewardKeys",
                           "rewardHoverboards",
                           "rewardHeadStarts",
                           "rewardScoreBoosters",
                           "flag_EN",
                           "flag_RU",
                           "flag_FR",
                           "flag_DE",
                           "flag_ES",
                           "flag_PT",
                           "flag_SA",
                           "flag_JP",
                           "flag_KR",
                           "flag_CN",
                           "flag_VN"}) {
    const SpriteInfo* s = renderer.Ui().Atlas().Find(name);
    // Fatal, because s is dereferenced below; the message names the sprite that is absent.
    ASSERT_NE(s, nullptr) << name;
    // Painted, not blank: some opaque pixels.
    const Texture& atlas = renderer.Ui().Atlas().Picture();
    // Counts pixels with alpha above 200 inside the sprite's own rectangle of the atlas. More than
    // a tenth must be opaque, low enough for thin shapes but out of reach for an empty cell.
    int opaque = 0;
    for (int y = s->y; y < s->y + s->height; ++y)
      for (int x = s->x; x < s->x + s->width; ++x)
        opaque += atlas.rgba[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] > 200;
    EXPECT_GT(opaque, s->width * s->height / 10) << name;
  }
  EXPECT_TRUE(renderer.Ui().Atlas().Find("panel")->Sliced());
  // For looking at: build/<type>/sprite-atlas.png.
  EXPECT_TRUE(Screenshot::WritePng(renderer.Ui().Atlas().Picture(), DASHRA_BINARY_DIR "/sprite-atlas.png"));
}

}  // namespace
}  // namespace dashra
