/*
 * Checks how window sizes given as text are parsed and how SDL input becomes the game's own
 * InputEvent list. The first tests call static functions directly and need no window. The
 * WindowInputTest cases push made-up SDL events into SDL's queue, let the window pump them, and
 * read what Input collected for the next frame. SDL's queue and Input are shared by the whole
 * process, so the fixture empties both before each case. The expected positions rest on a 540 by
 * 960 window whose game origin is the bottom left corner.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "DisplayFixture.hpp"
#include "platform/engine/Input.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/WindowOptions.hpp"

namespace dashra {
namespace {

using testing::DisplayFixture;

TEST(WindowOptionsTest, ParsesSizes) {
  int w = 1, h = 1;
  EXPECT_TRUE(WindowOptions::ParseSize("720x1280", w, h));
  EXPECT_EQ(w, 720);
  EXPECT_EQ(h, 1280);
  EXPECT_TRUE(WindowOptions::ParseSize("1920X1080", w, h));
  EXPECT_EQ(w, 1920);
  // Well-formed text can still be refused for its numbers, as 10x10 and 99999x100 show. The rest
  // fail on shape: a missing side, a third part, a sign, a letter or spaces.
  for (const char* bad :
       {"", "720", "x1280", "720x", "720x1280x3", "-5x100", "10x10", "99999x100", "72ax1280", "720 x 1280"}) {
    // Both outputs get a marker value that no case contains, so a parser that stores the width
    // before it finds the height bad would be caught.
    w = h = 7;
    EXPECT_FALSE(WindowOptions::ParseSize(bad, w, h)) << bad;
    EXPECT_EQ(w, 7) << bad;  // untouched on failure
  }
}

TEST(SdlInputTest, MapsTheGameKeysAndIgnoresOthers) {
  const std::pair<int, KeyCode> table[] = {{SDLK_LEFT, KeyCode::leftArrow},
                                           {SDLK_RIGHT, KeyCode::rightArrow},
                                           {SDLK_UP, KeyCode::upArrow},
                                           {SDLK_DOWN, KeyCode::downArrow},
                                           {SDLK_a, KeyCode::a},
                                           {SDLK_d, KeyCode::d},
                                           {SDLK_w, KeyCode::w},
                                           {SDLK_s, KeyCode::s},
                                           {SDLK_SPACE, KeyCode::space},
                                           {SDLK_ESCAPE, KeyCode::escape},
                                           {SDLK_c, KeyCode::c},
                                           {SDLK_F3, KeyCode::f3},
                                           {SDLK_F11, KeyCode::f11},
                                           {SDLK_RETURN, KeyCode::enter},
                                           {SDLK_BACKSPACE, KeyCode::backspace},
                                           {SDLK_q, KeyCode::none},
                                           {SDLK_F1, KeyCode::none}};
  // KeyCode::none is the answer for keys the game has no use for; the last two rows pin that down.
  for (auto [sdl, key] : table) EXPECT_EQ(SdlInput::MapKey(sdl), key) << sdl;
}

TEST(SdlInputTest, FlipsToBottomLeftOriginAndScalesToTheDrawable) {
  // SDL counts y downwards from the top and the game counts it upwards from the bottom, so 200
  // becomes 960 - 200 = 760.
  Vector2 p = SdlInput::ToScreen(100, 200, 540, 960, 540, 960);
  EXPECT_FLOAT_EQ(p.x, 100);
  EXPECT_FLOAT_EQ(p.y, 760);
  // The arguments after the point are the window size and then the drawable size. Here the
  // drawable is twice as large, so x is 100 * 2 = 200 and y is (960 - 200) * 2 = 1520.
  Vector2 hi = SdlInput::ToScreen(100, 200, 540, 960, 1080, 1920);  // a high-density screen
  EXPECT_FLOAT_EQ(hi.x, 200);
  EXPECT_FLOAT_EQ(hi.y, 1520);
}

class WindowInputTest : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    // A skip inside the base SetUp only returns from that function, so this one has to ask before
    // it touches the window.
    if (IsSkipped()) return;
    window()->PumpEvents();  // whatever the server sent on its own
    Input::Reset();
  }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  // SDL_Event is a union: motion and button events keep their coordinates in different members, so
  // the type decides which one is filled.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    Push(e);
  }
  // SDL gives touch positions as fractions of the window from 0 to 1, not as pixels.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    Push(e);
  }
  // Pumping moves the queued SDL events into Input, and BeginFrame then hands them over as the
  // frame's list. PumpEvents must return true, which it would not be expected to do after a
  // request to quit.
  std::vector<InputEvent> Drain() {
    EXPECT_TRUE(window()->PumpEvents());
    return Input::BeginFrame();
  }
};

TEST_F(WindowInputTest, MouseDragBecomesPointerEventsWithYUp) {
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Mouse(SDL_MOUSEMOTION, 150, 300);
  Mouse(SDL_MOUSEBUTTONUP, 150, 300);
  Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch: ignored
  std::vector<InputEvent> events = Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::pointerDown);
  EXPECT_EQ(events[0].position, (Vector2{100, 760}));
  EXPECT_EQ(events[1].kind, InputEvent::Kind::pointerMove);
  EXPECT_EQ(events[1].position, (Vector2{150, 660}));
  EXPECT_EQ(events[2].kind, InputEvent::Kind::pointerUp);
}

TEST_F(WindowInputTest, OneFingerIsThePointer) {
  // Finger 7 is the first one down and so owns the pointer: x is 0.5 * 540 = 270 and y is (1 -
  // 0.25) * 960 = 720.
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger does nothing
  Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
  Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  // Lifting the other finger must not end the drag; the single pointerUp has to come from finger
  // 7.
  Finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  std::vector<InputEvent> events = Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::pointerDown);
  EXPECT_EQ(events[0].position, (Vector2{270, 720}));
  EXPECT_EQ(events[1].position, (Vector2{270, 480}));
  EXPECT_EQ(events[2].kind, InputEvent::Kind::pointerUp);
}

TEST_F(WindowInputTest, KeysAndTypedText) {
  Key(SDL_KEYDOWN, SDLK_LEFT);
  Key(SDL_KEYDOWN, SDLK_LEFT, true);  // auto-repeat is not a new press
  Key(SDL_KEYUP, SDLK_LEFT);
  Key(SDL_KEYDOWN, SDLK_q);  // not a game key
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The event holds its text in a small fixed array, so the copy is bounded by that array's size.
  // The two-byte letter shows that UTF-8 passes through whole.
  SDL_strlcpy(text.text.text, "é", sizeof text.text.text);
  Push(text);
  std::vector<InputEvent> events = Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::keyDown);
  EXPECT_EQ(events[0].key, KeyCode::leftArrow);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::keyUp);
  EXPECT_EQ(events[2].kind, InputEvent::Kind::text);
  EXPECT_EQ(events[2].text, "é");
}

TEST_F(WindowInputTest, ScreenFollowsTheDrawableSize) {
  EXPECT_EQ(Screen::width, window()->DrawableWidth());
  EXPECT_EQ(Screen::height, window()->DrawableHeight());
  EXPECT_EQ(window()->DrawableWidth(), 540);
  EXPECT_EQ(window()->DrawableHeight(), 960);
}

}  // namespace
}  // namespace dashra
