/*
 * Runs small input scripts through InputScript and checks both outcomes: a list of events ordered
 * by frame, or a false result with an exact error text. Parse also takes the screen size, 480 by
 * 800 here, which decides where a swipe lies. Load reads the script from a path, and its errors
 * name that path.
 */
#include <gtest/gtest.h>

#include "app/InputScript.hpp"
#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

// Times turn into frames at 60 per second: 0.5 s is frame 30, and 0.52 s, 31.2 frames, lands on
// 31. The key at 1.0 s is written first yet comes out fourth. The tap yields two events, on frames
// 180 and 181, so six event lines give seven events.
TEST(InputScriptTest, EventsBecomeFramesInTimeOrder) {
  std::string error;
  auto events = InputScript::Parse(
      "# a swipe and a key\n"
      "1.0 key space\n"
      "0.5 down 100 200\n"
      "0.52 move 40 200   # left\n"
      "0.55 up 40 200\n"
      "\n"
      "2 keyup space\n"
      "3 tap 10 20\n",
      480, 800, error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 7u);
  EXPECT_EQ((*events)[0].frame, 30);
  EXPECT_EQ((*events)[0].event.kind, InputEvent::Kind::pointerDown);
  EXPECT_EQ((*events)[0].event.position, (Vector2{100, 200}));
  EXPECT_EQ((*events)[1].frame, 31);
  EXPECT_EQ((*events)[2].frame, 33);
  EXPECT_EQ((*events)[3].frame, 60);
  EXPECT_EQ((*events)[3].event.key, KeyCode::space);
  EXPECT_EQ((*events)[4].event.kind, InputEvent::Kind::keyUp);
  EXPECT_EQ((*events)[5].frame, 180);
  EXPECT_EQ((*events)[6].frame, 181);
}

// The drag starts at half of 480 by 800 and moves 200 to the left, from x 240 to x 40. Its release
// falls on frame 63, three after the frame 60 of its start time.
TEST(InputScriptTest, ASwipeIsADragFromTheScreenCentre) {
  std::string error;
  auto events = InputScript::Parse("1 swipe left", 480, 800, error);
  ASSERT_TRUE(events);
  ASSERT_EQ(events->size(), 4u);
  EXPECT_EQ((*events)[0].event.position, (Vector2{240, 400}));
  EXPECT_EQ((*events)[2].event.position, (Vector2{40, 400}));
  EXPECT_EQ((*events)[3].event.kind, InputEvent::Kind::pointerUp);
  EXPECT_EQ((*events)[3].frame, 63);
}

// Comment lines count towards the line number, and a trailing comment is dropped before surplus
// words are looked for.
TEST(InputScriptTest, BadLinesAreReportedWithTheirNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 jump", "line 1: unknown event 'jump'"},
      {"# ok\nsoon down 1 2", "line 2: expected a time in seconds"},
      {"1 down 5", "line 1: down needs x and y"},
      {"1 key hyperspace", "line 1: unknown key 'hyperspace'"},
      {"-1 key c", "line 1: expected '<seconds> <event> ...'"},
      {"1 swipe sideways", "line 1: swipe needs left, right, up or down"},
      {"1 key space\n2 key space now", "line 2: unexpected 'now' after the key event"},
      {"1 down 1 2 3", "line 1: unexpected '3' after the down event"},
      {"1 swipe left right # then right", "line 1: unexpected 'right' after the swipe event"},
  };
  for (auto [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(text, 480, 800, error)) << text;
    EXPECT_EQ(error, message);
  }
}

// A directory can be opened but not read, hence the different wording from a missing path.
// /dev/zero never ends, so the limit of 16 MiB has to stop the reading itself.
TEST(InputScriptTest, AFileThatIsNoScriptIsRefused) {
  testing::TempFolder folder;
  const std::pair<std::string, std::string> cases[] = {
      {folder.Path(), "cannot read '" + folder.Path() + "': Is a directory"},
      {"/dev/zero", "cannot read '/dev/zero': larger than 16777216 bytes"},
      {folder / "missing", "cannot open '" + (folder / "missing") + "': No such file or directory"},
  };
  for (const auto& [path, message] : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Load(path, 480, 800, error)) << path;
    EXPECT_EQ(error, message);
  }
}

}  // namespace
}  // namespace dashra
