/*
 * Drives the UI with queued pointer and key events and checks which widget reacts. UiFixture
 * builds a canvas whose touch area lies beneath a button and counts the callbacks of both, so a
 * test can tell who got a press. Events wait in the static Input queue until scene.Frame handles
 * them, so effects are checked after a frame. Pointer positions are screen pixels with y growing
 * upwards, twice the canvas units at the fixture's screen size.
 */
#include <gtest/gtest.h>

#include "platform/engine/Button.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/PointerArea.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/ScrollRect.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/UiSystem.hpp"

namespace dashra {
namespace {

// A 480 x 800 canvas (screen 960 x 1600, scale 2) with a full-screen touch area and a button of
// 100 x 50 reference pixels centred at (240, 400).
struct UiFixture {
  // Must be declared before canvas, whose initializer already creates a node in it.
  Scene scene;
  Node* canvas = scene.CreateNode("Canvas");
  PointerArea* touch = nullptr;
  Button* button = nullptr;
  int clicks = 0, downs = 0, helds = 0, ups = 0;

  UiFixture() {
    // Input and Screen are static and keep what an earlier test left, so each fixture starts by
    // setting them again.
    Input::Reset();
    Screen::width = 960;
    Screen::height = 1600;
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Created before the button and therefore beneath it: where both cover a point, the button
    // gets the press.
    Node* area = scene.CreateNode("TouchArea", canvas);
    area->AddComponent<RectTransform>()->SetStretch();
    // Fully transparent, yet the area still receives presses.
    area->AddComponent<Image>()->color = Color::Clear();
    touch = area->AddComponent<PointerArea>();
    // The callbacks hold this, so a UiFixture must stay where it was built and not be copied or
    // moved.
    touch->onDown = [this] { ++downs; };
    touch->onHeld = [this] { ++helds; };
    touch->onUp = [this] { ++ups; };
    Node* b = scene.CreateNode("Play", canvas);
    auto* rt = b->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 50};
    b->AddComponent<Image>();
    button = b->AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
  }
  // Down and release go into separate frames, so the press is held across a frame border. The move
  // before the release puts the pointer at its end point first.
  void Press(Vector2 down, Vector2 up) {
    Input::Queue(InputEvent::PointerDown(down));
    scene.Frame(1.0f / 60);
    Input::Queue(InputEvent::PointerMove(up));
    Input::Queue(InputEvent::PointerUp(up));
    scene.Frame(1.0f / 60);
  }
};

TEST(UiSystemTest, AButtonOverTheTouchAreaTakesThePress) {
  UiFixture f;
  f.Press({480, 800}, {480, 800});  // screen centre = canvas (240, 400)
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.downs, 0);
  // Canvas point (50, 50), while the button covers 190 to 290 by 375 to 425.
  f.Press({100, 100}, {100, 100});  // outside the button: the touch area
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.downs, 1);
  EXPECT_EQ(f.ups, 1);
  EXPECT_GE(f.helds, 1);
}

TEST(UiSystemTest, AClickNeedsTheReleaseOverTheSameButton) {
  UiFixture f;
  f.Press({480, 800}, {100, 100});
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(f.ups, 0);  // the press belonged to the button, not the touch area
}

TEST(UiSystemTest, HiddenDisabledOrNonBlockingWidgetsLetThePressThrough) {
  {
    // A new fixture for each block brings the counters and the changed button back to their
    // starting state.
    UiFixture f;
    f.button->GetNode().SetActive(false);
    f.Press({480, 800}, {480, 800});
    EXPECT_EQ(f.downs, 1);
  }
  {
    UiFixture f;
    f.button->interactable = false;  // still blocks, but does not click
    f.Press({480, 800}, {480, 800});
    EXPECT_EQ(f.clicks, 0);
    EXPECT_EQ(f.downs, 0);
  }
  {
    UiFixture f;
    f.button->GetNode().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    f.Press({480, 800}, {480, 800});
    EXPECT_EQ(f.downs, 1);
  }
}

TEST(UiSystemTest, CanvasExpandsToTheScreenAspect) {
  UiFixture f;
  Screen::width = 1080;
  Screen::height = 1920;  // taller than 480 x 800: scale 2.25, canvas 480 x 853.3
  Canvas* c = f.canvas->GetComponent<Canvas>();
  // The smaller ratio wins: 1080 / 480 = 2.25 against 1920 / 800 = 2.4. No frame has run since the
  // resize, so the canvas works from the current Screen values when asked.
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 2.25f);
  EXPECT_NEAR(c->Size().y, 853.33f, 0.01f);
  Rect r = f.button->GetNode().GetComponent<RectTransform>()->CanvasRect();
  // Left edge 240 - 50 = 190; the button stays centred, so its y moves with the taller canvas to
  // 426.67 - 25.
  EXPECT_NEAR(r.x, 190, 1e-3);
  EXPECT_NEAR(r.y, 853.333f / 2 - 25, 1e-3);
}

TEST(UiSystemTest, ScaledParentsScaleTheHitArea) {
  UiFixture f;
  f.button->GetNode().localScale = {0.5f, 0.5f, 1};   // a popping box half grown: 50 x 25
  f.Press({480 + 2 * 40, 800}, {480 + 2 * 40, 800});  // 40 reference pixels right of centre
  // 40 lies within the unscaled half width of 50 but beyond the scaled one of 25, while 20 lies
  // within both.
  EXPECT_EQ(f.clicks, 0);
  f.Press({480 + 2 * 20, 800}, {480 + 2 * 20, 800});
  EXPECT_EQ(f.clicks, 1);
}

TEST(UiSystemTest, SliderFollowsThePointer) {
  UiFixture f;
  Node* s = f.scene.CreateNode("Sensitivity", f.canvas);
  auto* rt = s->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 40};
  rt->anchoredPosition = {0, -200};
  s->AddComponent<Image>();
  auto* slider = s->AddComponent<Slider>();
  slider->maxValue = 100;
  slider->wholeNumbers = true;
  // Lies outside the slider's range, so the last check also proves that the callback ran.
  float changed = -1;
  slider->onValueChanged = [&](float v) { changed = v; };
  // canvas x from 140 to 340; press at 190 (a quarter), drag to 340 (the end)
  Input::Queue(InputEvent::PointerDown({2 * 190.0f, 2 * 200.0f}));
  f.scene.Frame(1.0f / 60);
  // (190 - 140) / 200 = 0.25 of the range up to 100.
  EXPECT_EQ(slider->Value(), 25);
  // Canvas x 400 is past the slider's end at 340. The drag keeps its hold outside the widget, and
  // the fraction (400 - 140) / 200 = 1.3 is held at 1.
  Input::Queue(InputEvent::PointerMove({2 * 400.0f, 2 * 200.0f}));
  Input::Queue(InputEvent::PointerUp({2 * 400.0f, 2 * 200.0f}));
  f.scene.Frame(1.0f / 60);
  EXPECT_EQ(slider->Value(), 100);
  EXPECT_EQ(changed, 100);
}

TEST(UiSystemTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
  UiFixture f;
  Input::Queue(InputEvent::KeyDown(KeyCode::escape));
  f.scene.Frame(1.0f / 60);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::escape));
  // A frame without new events ends the down state but not the held one.
  f.scene.Frame(1.0f / 60);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::escape));
  Input::Queue(InputEvent::KeyUp(KeyCode::escape));
  f.scene.Frame(1.0f / 60);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::escape));
}

}  // namespace
}  // namespace dashra

namespace dashra {
namespace {

TEST(UiSystemTest, ACopiedButtonHasNoListenersOfTheOriginal) {
  UiFixture f;
  // The original's listener captures the fixture; had it been copied along, the click below would
  // raise f.clicks.
  Node* copy = f.scene.Instantiate(f.button->GetNode(), f.canvas);
  Button* copied = copy->GetComponent<Button>();
  copied->Click();
  EXPECT_EQ(f.clicks, 0);
  EXPECT_TRUE(copied->onClick.empty());
}

}  // namespace
}  // namespace dashra

namespace dashra {
namespace {

TEST(UiSystemTest, DraggingFromARowOfAListScrollsTheListAndClicksNothing) {
  UiFixture f;
  Node* list = f.scene.CreateNode("List", f.canvas);
  auto* rt = list->AddComponent<RectTransform>();
  rt->sizeDelta = {300, 200};
  list->AddComponent<Image>();
  auto* scroll = list->AddComponent<ScrollRect>();
  Node* content = f.scene.CreateNode("Content", list);
  auto* crt = content->AddComponent<RectTransform>();
  // Content of 600 in a list of 200 leaves plenty of travel, so the 30 units scrolled below are
  // not cut short at an end.
  crt->sizeDelta = {300, 600};
  scroll->content = content;
  Node* row = f.scene.CreateNode("Row", content);
  row->AddComponent<RectTransform>()->sizeDelta = {300, 600};
  row->AddComponent<Image>();
  int rowClicks = 0;
  row->AddComponent<Button>()->AddListener([&] { ++rowClicks; });
  // Down on the row at the screen centre, then 60 screen pixels up (30 reference pixels), up.
  Input::Queue(InputEvent::PointerDown({480, 800}));
  f.scene.Frame(1.0f / 60);
  Input::Queue(InputEvent::PointerMove({480, 830}));
  Input::Queue(InputEvent::PointerMove({480, 860}));
  Input::Queue(InputEvent::PointerUp({480, 860}));
  f.scene.Frame(1.0f / 60);
  EXPECT_EQ(rowClicks, 0);
  // The full travel counts, 60 pixels / scale 2, with nothing taken off for recognizing the drag.
  EXPECT_NEAR(crt->anchoredPosition.y, 30, 1e-3);
  // A tap without travel still clicks the row.
  Input::Queue(InputEvent::PointerDown({480, 800}));
  f.scene.Frame(1.0f / 60);
  // Two screen pixels, one canvas unit, is still a tap. The row, scrolled up by 30, still covers
  // the screen centre.
  Input::Queue(InputEvent::PointerUp({480, 802}));
  f.scene.Frame(1.0f / 60);
  EXPECT_EQ(rowClicks, 1);
}

}  // namespace
}  // namespace dashra
