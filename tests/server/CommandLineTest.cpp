// The server's command line: help, and the mistakes that stop it before it serves anything.

#include "ScoreServerFixture.hpp"

namespace dashra::testing {
namespace {

TEST(ScoreServerCommandLineTest, HelpDescribesTheOptions) {
  auto outcome = ScoreServerProcess::RunToEnd({"--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.output, "Usage: dashra-score-server --database DB --schedule FILE --store-url URL [options]");
}

TEST(ScoreServerCommandLineTest, AWrongCommandLineStopsTheServerNamingTheMistake) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  const std::string schedule = ScoreServerProcess::ShippedSchedule();
  const std::vector<std::string> good = {"--database", folder + "/never-made.sqlite", "--schedule", schedule,
                                         "--store-url", "https://store.example/dashra"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = good;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  };
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"--schedule", schedule, "--store-url", "https://store.example/dashra"}, 2, "--database is required"},
      {{"--database", "x.sqlite", "--store-url", "https://store.example/dashra"}, 2, "--schedule is required"},
      {{"--database", "x.sqlite", "--schedule", schedule}, 2, "--store-url is required"},
      {with({"--listen", "localhost"}), 2, "--listen: \"localhost\" is not HOST:PORT"},
      {with({"--listen", "127.0.0.1:70000"}), 2, "--listen: \"127.0.0.1:70000\" is not HOST:PORT"},
      {with({"--listen", "0.0.0.0:0"}), 2, "--public-url is required when listening on all addresses"},
      {with({"--store-url", "ftp://store.example"}), 2, "--store-url: not an http:// or https:// address"},
      {with({"--store-url", "https://store.example/\r\nSet-Cookie: x"}), 2, "--store-url: not an http://"},
      {with({"--threads", "0"}), 2, "--threads: \"0\" is not a number from 1 to 4096"},
      {with({"--durability", "maybe"}), 2, "--durability: \"maybe\" is not process-crash or power-loss"},
      {with({"--frobnicate", "1"}), 2, "unknown option \"--frobnicate\""},
      {with({"--threads"}), 2, "--threads: a value is missing"},
      {{"--database", folder + "/no/such/folder/x.sqlite", "--schedule", schedule, "--store-url",
        "https://store.example/dashra", "--listen", "127.0.0.1:0"},
       1, "database " + folder + "/no/such/folder/x.sqlite: opening"},
      {{"--database", "postgresql://nobody:secret@127.0.0.1:1/none", "--schedule", schedule, "--store-url",
        "https://store.example/dashra", "--listen", "127.0.0.1:0"},
       1, "database postgresql://nobody:***@127.0.0.1:1/none: connecting to PostgreSQL"},
  };
  for (const Case& c : cases) {
    auto outcome = ScoreServerProcess::RunToEnd(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.message;
    EXPECT_EQ(outcome.output, "") << c.message;
    EXPECT_NE(outcome.log.find(c.message), std::string::npos) << c.message << "\nlog: " << outcome.log;
    EXPECT_EQ(outcome.log.find("secret"), std::string::npos) << outcome.log;
  }
}

}  // namespace
}  // namespace dashra::testing
