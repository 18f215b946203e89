// The system browser service with a real program in the browser's place, which writes down what
// it was given.

#include "platform/services/Browser.hpp"

#include <gtest/gtest.h>

#include "ServicesTestSupport.hpp"

namespace dashra {
namespace {

// The address goes through a real child program, so what is checked is the argument that program
// received, not a string built on the way to it.
TEST(BrowserTest, AWebAddressReachesTheProgramAsOneArgumentUntouchedByAnyShell) {
  testing::TempFolder folder;
  const std::string record = folder / "opened.txt";
  Browser browser(testing::RecordingBrowser(folder, record));
  // Characters a shell would act on stay part of the one address.
  const std::string touched = folder / "touched";
  const std::string address =
      "https://store.example/app?id=1&ref=$(touch" + touched + ");echo`touch" + touched + "`|cat";
  ASSERT_TRUE(browser.Open(address));
  // The record is the address plus one newline, hence the length of size() + 1.
  EXPECT_EQ(testing::ReadWhenWritten(record, address.size() + 1), address + "\n");
  EXPECT_FALSE(std::filesystem::exists(touched));
}

TEST(BrowserTest, OnlyHttpAndHttpsAddressesAreOpenedAndARefusalIsLogged) {
  struct Case {
    const char* address;
    bool opened;
  };
  // An accepted address needs http or https in either letter case, then a host, with no space or
  // line break in it.
  const Case cases[] = {
      {"http://127.0.0.1:8787/store", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"--help", false},
      {"http://", false},
      {"https:///path", false},
      {"http://exa mple.org", false},
      {"http://example.org/\nsecond", false},
      {"", false},
      {"HTTPS://Example.org/rate", true},
  };
  testing::TempFolder folder;
  const std::string record = folder / "opened.txt";
  Browser browser(testing::RecordingBrowser(folder, record));
  // Grows with each accepted address, since one record file serves the whole loop. A refused
  // address that still reached the program would break the match at the next accepted case, which
  // is why the table ends with one.
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Starts as true so that a refusal counts only when Open really returns false.
    bool opened = true;
    std::vector<std::string> log = testing::LogLinesOf([&] { opened = browser.Open(c.address); });
    EXPECT_EQ(opened, c.opened);
    if (c.opened) {
      expected += std::string(c.address) + "\n";
      // The first accepted address gives 27 characters and a newline, 28 bytes; the last adds 24
      // and a newline, so 53 are expected then.
      EXPECT_EQ(testing::ReadWhenWritten(record, expected.size()), expected);
    } else {
      // Stops the test here, because log[0] is read next. The address with a line break must also
      // give exactly one entry.
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find("only http and https"), std::string::npos) << log[0];
    }
  }
}

TEST(BrowserTest, AMissingProgramIsReportedNotFatal) {
  Browser browser("/nonexistent/dashra-browser");
  bool opened = true;
  std::vector<std::string> log = testing::LogLinesOf([&] { opened = browser.Open("http://example.org/"); });
  // A failed start has to be known before Open returns, not found out later.
  EXPECT_FALSE(opened);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("/nonexistent/dashra-browser"), std::string::npos) << log[0];
}

TEST(BrowserTest, OnlyExistingFoldersNamedFromTheRootAreOpenedAsFoldersAndARefusalIsLogged) {
  testing::TempFolder folder;
  const std::string record = folder / "opened.txt";
  Browser browser(testing::RecordingBrowser(folder, record));
  std::filesystem::create_directories(folder / "videos $HOME;`id`*");
  testing::WriteBytes(folder / "a-file", "x");
  // The paths are built at run time from the temporary folder, so each case owns its string; a
  // const char* would dangle.
  struct Case {
    std::string path;
    bool opened;
  };
  // A web address is refused here although Open takes it.
  const Case cases[] = {
      {folder / "videos $HOME;`id`*", true},  // shell characters stay part of the one path
      {folder.Path(), true},
      {folder / "missing", false},
      {folder / "a-file", false},
      {"videos", false},  // relative: the helper's folder decides what it means
      {"--help", false},
      {"http://example.org/", false},
      {folder.Path() + "/\nsecond", false},
      {folder.Path() + "\n", false},
      {"", false},
  };
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    bool opened = true;
    std::vector<std::string> log = testing::LogLinesOf([&] { opened = browser.OpenFolder(c.path); });
    EXPECT_EQ(opened, c.opened);
    if (c.opened) {
      expected += c.path + "\n";
      EXPECT_EQ(testing::ReadWhenWritten(record, expected.size()), expected);
    } else {
      // Both accepted folders come first in the table, so the refusals after them are checked by
      // result and log alone, not by the record.
      ASSERT_EQ(log.size(), 1u);
      EXPECT_NE(log[0].find("not an existing folder"), std::string::npos) << log[0];
    }
  }
}

}  // namespace
}  // namespace dashra
