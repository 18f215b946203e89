// Analytics lines in a real file at a size cap: the newest lines are kept across the rotation and
// the line being written is never lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/Clock.hpp"
#include "platform/services/JsonLinesAnalytics.hpp"
#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

// A line that is not JSON is kept as a discarded value instead of throwing, because parse is
// called with exceptions off, so the caller can still count it or report it. A file that does not
// exist gives an empty list, since the first getline fails.
std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

// The screen numbers kept, oldest first: the rotated file, then the current one.
std::vector<int> Kept(const JsonLinesAnalytics& analytics, const std::string& path) {
  std::vector<int> numbers;
  for (const std::string& file : {analytics.RotatedPath(), path})
    for (const nlohmann::json& line : Lines(file)) {
      // A discarded value is not an object. It is reported here and then skipped, because its
      // "name" could not be read.
      EXPECT_TRUE(line.is_object()) << "a line that is not whole JSON in " << file;
      if (line.is_object()) numbers.push_back(std::stoi(line["name"].get<std::string>()));
    }
  return numbers;
}

TEST(JsonLinesAnalyticsTest, EachReportIsOneJsonLineWithTheLocalTime) {
  testing::TempFolder folder;
  FixedClock clock(LocalDateTime{2026, 12, 23, 10, 0, 5});
  const std::string path = folder / "analytics.jsonl";
  JsonLinesAnalytics analytics(path, 1 << 20, clock);
  analytics.LogScreen("Over Game");
  analytics.LogEvent("buttonKey", "nhan key bonus", "btnkey", 1);
  analytics.LogScreen("quote \" and \n line");
  std::vector<nlohmann::json> lines = Lines(path);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            (nlohmann::json{{"time", "2026-12-23T10:00:05"}, {"type", "screen"}, {"name", "Over Game"}}));
  EXPECT_EQ(lines[1], (nlohmann::json{{"time", "2026-12-23T10:00:05"},
                                      {"type", "event"},
                                      {"category", "buttonKey"},
                                      {"action", "nhan key bonus"},
                                      {"label", "btnkey"},
                                      {"value", 1}}));
  // The line break in the name has to be escaped in the file. Written raw, it would split the
  // record and the count above would be 4, not 3.
  EXPECT_EQ(lines[2]["name"], "quote \" and \n line");
}

TEST(JsonLinesAnalyticsTest, AtTheCapTheNewestLinesAreKeptAndTheLineBeingWrittenIsNeverLost) {
  testing::TempFolder folder;
  FixedClock clock(LocalDateTime{2026, 12, 23, 10, 0, 0});
  const std::string path = folder / "analytics.jsonl";
  // The 19-character time alone makes 200 lines at least 3800 bytes, more than two files of 1024
  // bytes can hold, so old lines must be dropped during the loop.
  constexpr long long cap = 1024;
  JsonLinesAnalytics analytics(path, cap, clock);
  for (int i = 1; i <= 200; ++i) {
    analytics.LogScreen(std::to_string(i));
    // Whatever has been rotated, the line just written is the last one kept, and the kept lines
    // are an unbroken run of the newest ones.
    std::vector<int> kept = Kept(analytics, path);
    ASSERT_FALSE(kept.empty());
    ASSERT_EQ(kept.back(), i);
    // A gap such as 17, 19 fails here, and so does a line kept in both files, such as 17, 17.
    for (size_t k = 1; k < kept.size(); ++k) ASSERT_EQ(kept[k], kept[k - 1] + 1) << "a line lost at " << i;
    ASSERT_LE(std::filesystem::file_size(path), static_cast<uintmax_t>(cap));
  }
  std::vector<int> kept = Kept(analytics, path);
  // The average length of a line in the current file, rounded down. With 600 bytes in 10 lines it
  // is 60, and at least 1024 / 60 = 17 lines must be kept.
  const long long lineBytes =
      static_cast<long long>(std::filesystem::file_size(path)) / static_cast<long long>(Lines(path).size());
  EXPECT_GE(static_cast<long long>(kept.size()), cap / lineBytes)
      << "at least a cap's worth of lines is kept";
  EXPECT_TRUE(std::filesystem::exists(analytics.RotatedPath()));
}

TEST(JsonLinesAnalyticsTest, ALineLongerThanTheCapIsStillWrittenAndAnEarlierLaunchsFileCounts) {
  testing::TempFolder folder;
  FixedClock clock(LocalDateTime{2026, 12, 23, 10, 0, 0});
  const std::string path = folder / "analytics.jsonl";
  {
    // The inner block closes the stream, so the bytes are on disk before the analytics object
    // looks at the file.
    std::ofstream earlier(path);
    // These 1001 bytes leave 23 below the cap, too few for a record with a time and a 21-character
    // name. The text is not JSON, but Lines still counts it as one entry.
    earlier << std::string(1000, 'x') << "\n";  // left by an earlier launch, near the cap
  }
  JsonLinesAnalytics analytics(path, 1024, clock);
  analytics.LogScreen("fits after a rotation");
  EXPECT_EQ(Lines(analytics.RotatedPath()).size(), 1u) << "the earlier file was moved aside";
  ASSERT_EQ(Lines(path).size(), 1u);
  // No rotation can make room for 3000 bytes under a cap of 1024, so the line ends up alone in a
  // file that exceeds the cap.
  const std::string huge(3000, 'y');
  analytics.LogScreen(huge);
  ASSERT_EQ(Lines(path).size(), 1u);
  EXPECT_EQ(Lines(path)[0]["name"], huge);
  // The second rotation replaced the first rotated file, so the earlier launch's line is gone from
  // it.
  EXPECT_EQ(Lines(analytics.RotatedPath())[0]["name"], "fits after a rotation");
}

}  // namespace
}  // namespace dashra
