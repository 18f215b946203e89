// Recordings as --replay reads them: what was written reads back byte for byte, and a file that is
// not a recording of ours is refused with the field (or the place) at fault.

#include "app/RunRecording.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

// A recording that passes every check, which the field tests rely on: they spoil one field of it
// and expect that field to be blamed. Keep the event frames ascending and below frames, here 3 and
// 9 of 600. The profile holds one text entry and one integer entry, so both kinds are written.
RunRecording Sample() {
  RunRecording r;
  r.seed = 77;
  r.clockStart = {2026, 12, 23, 8, 30, 5};
  r.deviceIdentifier = "abc";
  r.systemLanguage = "Japanese";
  r.settings = {"relayPort=5055"};
  r.profile = {{"SaveCoin", std::string("120")}, {"SaveTotalUseGame", 4}};
  r.events = {{3, InputEvent::PointerDown({1, 2})}, {9, InputEvent::KeyDown(KeyCode::escape)}};
  r.frames = 600;
  return r;
}

// JSON text must be valid UTF-8, while these strings may hold any bytes, so the writer has to
// encode them in a form that the loader can turn back exactly. Bad bytes are put into four places:
// the device identifier, a profile entry, a setting and a typed event.
TEST(RunRecordingTest, ARecordingReadsBackAsItWasWrittenEvenBytesThatAreNotUtf8) {
  testing::TempFolder folder;
  RunRecording r = Sample();
  // The literal is split because a hex escape takes in every hex digit that follows it, and a, b
  // and c are hex digits.
  r.deviceIdentifier =
      "\xff\xfe"
      "abc";                                         // a device-id file edited by hand
  r.profile["SaveBodyHero"] = std::string("\xc3(");  // a stored text cut in the middle of a character
  r.settings.push_back("storeUrl=http://h/\x80");
  // The first two bytes of a three-byte character. Frame 10 keeps the events in order after 3 and
  // 9.
  r.events.push_back({10, InputEvent::Typed("\xe2\x82")});
  std::string error;
  ASSERT_TRUE(r.Save(folder / "r.json", error)) << error;
  // The parser's accept refuses malformed UTF-8, so this fails if a raw byte reaches the file.
  EXPECT_TRUE(nlohmann::json::accept(testing::ReadBytes(folder / "r.json")));
  auto back = RunRecording::Load(folder / "r.json", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, 77u);
  EXPECT_EQ(back->clockStart, r.clockStart);
  EXPECT_EQ(back->deviceIdentifier, r.deviceIdentifier);
  EXPECT_EQ(back->systemLanguage, "Japanese");
  EXPECT_EQ(back->profile, r.profile);
  EXPECT_EQ(back->settings, r.settings);
  ASSERT_EQ(back->events.size(), 3u);
  EXPECT_EQ(back->events[0].event.position, (Vector2{1, 2}));
  EXPECT_EQ(back->events[1].event.key, KeyCode::escape);
  EXPECT_EQ(back->events[2].event.text, "\xe2\x82");
  EXPECT_EQ(back->frames, 600);
  // Comparing the whole text also covers what the checks above leave out, such as the frames of
  // the events.
  EXPECT_EQ(back->ToText(), r.ToText());
}

// One way to spoil the sample recording. The name becomes the test's name, so it may hold only
// letters, digits and underscores.
struct BadField {
  const char* name;
  const char* field;     // the field changed (and named in the error)
  nlohmann::json value;  // its new value; null removes it
};

class RecordingFieldTest : public ::testing::TestWithParam<BadField> {};

// Starts from the valid text, so the changed field is the only thing that can be refused.
TEST_P(RecordingFieldTest, IsRefusedWithTheFieldsName) {
  nlohmann::json json = nlohmann::json::parse(Sample().ToText());
  if (GetParam().value.is_null())
    json.erase(GetParam().field);
  else
    json[GetParam().field] = GetParam().value;
  std::string error;
  EXPECT_FALSE(RunRecording::Parse(json.dump(), error));
  // rfind with position 0 can match only at the start, so this asks whether the error begins with
  // the field's name; the wording after it is left open.
  EXPECT_EQ(error.rfind("field '" + std::string(GetParam().field), 0), 0u) << error;
}

using nlohmann::json;
// Many values sit just past a limit, where a careless conversion would make them look valid. The
// screen height 4294968096 is 2^32 + 800 and would shrink to 800 in 32 bits; frames of 2^32 would
// shrink to 0. 2^63 is one more than a signed 64-bit number holds, and 1e300 is far beyond a
// float. An event on frame 600 is refused because the sample has 600 frames, numbered 0 to 599.
INSTANTIATE_TEST_SUITE_P(
    Recordings, RecordingFieldTest,
    ::testing::Values(
        BadField{"year_past_int", "clock", json::array({2147483647, 1, 1, 0, 0, 0})},
        BadField{"month_13_day_45", "clock", json::array({2026, 13, 45, 0, 0, 0})},
        BadField{"thirtieth_of_february", "clock", json::array({2026, 2, 30, 0, 0, 0})},
        BadField{"year_before_1970", "clock", json::array({1969, 12, 31, 0, 0, 0})},
        BadField{"clock_of_five_parts", "clock", json::array({2026, 1, 1, 0, 0})},
        BadField{"clock_with_a_fraction", "clock", json::array({2026, 1, 1.5, 0, 0, 0})},
        BadField{"no_clock", "clock", nullptr}, BadField{"screen_of_zero", "screen", json::array({0, 800})},
        BadField{"negative_screen", "screen", json::array({-480, 800})},
        BadField{"screen_past_32_bits", "screen", json::array({480, 4294968096LL})},
        BadField{"negative_seed", "seed", -1}, BadField{"fractional_seed", "seed", 1.5},
        BadField{"seed_past_64_bits", "seed", 18446744073709551616.0},
        BadField{"frames_past_32_bits", "frames", 4294967296LL},
        BadField{"frames_of_two_to_the_63", "frames", 9223372036854775808ULL},
        BadField{"negative_frames", "frames", -1},
        BadField{"event_at_frame_two_to_the_63", "events",
                 json::array({json::array({9223372036854775808ULL, "key", "c"})})},
        BadField{"event_after_the_last_frame", "events", json::array({json::array({600, "key", "c"})})},
        BadField{"events_out_of_order", "events",
                 json::array({json::array({9, "key", "c"}), json::array({3, "keyup", "c"})})},
        BadField{"pointer_past_a_float", "events", json::array({json::array({1, "down", 1e300, 2})})},
        BadField{"unknown_key", "events", json::array({json::array({1, "key", "hyperspace"})})},
        BadField{"integer_entry_past_32_bits", "profile", json{{"SaveCoin", {{"int", 4294967296LL}}}}},
        BadField{"entry_of_neither_kind", "profile", json{{"SaveCoin", {{"float", 1.5}}}}},
        BadField{"unknown_language", "systemLanguage", "Klingon"},
        BadField{"numeric_device", "deviceIdentifier", 5}, BadField{"unknown_field", "extra", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunRecordingTest, AFileThatIsNoRecordingIsRefusedWithTheReason) {
  testing::TempFolder folder;
  std::filesystem::create_directory(folder / "folder");
  // Nesting this deep could exhaust the stack of a recursive reader, so it must be refused at a
  // fixed depth. The object is level 1 and its text before the first bracket takes 9 columns, so
  // the 128th bracket opens level 129 at column 9 + 128 = 137.
  testing::WriteBytes(folder / "deep.json",
                      "{\"seed\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  // Sound JSON that lacks the other fields. Load puts the path in front of the field error.
  testing::WriteBytes(folder / "seed.json", "{\"seed\": 1}");
  const std::pair<std::string, std::string> cases[] = {
      {folder / "folder", "cannot read '" + (folder / "folder") + "': Is a directory"},
      {folder / "deep.json",
       (folder / "deep.json") +
           ": not a recording (line 1, column 137: arrays and objects nest deeper than 128 levels)"},
      {folder / "seed.json", (folder / "seed.json") + ": field 'clock' is missing"},
  };
  for (const auto& [path, message] : cases) {
    std::string error;
    EXPECT_FALSE(RunRecording::Load(path, error)) << path;
    EXPECT_EQ(error, message);
  }
}

}  // namespace
}  // namespace dashra
