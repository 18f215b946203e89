// dashra-relay's command line and its stop on SIGTERM.

#include "RelayFixture.hpp"

namespace dashra::testing {
namespace {

TEST(RelayCommandLineTest, HelpAndWrongCommandLines) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string said;  // in the first line of standard output, or in the log
  };
  const Case cases[] = {
      {{"--help"}, 0, "Usage: dashra-relay"},
      {{"--listen", "127.0.0.1"}, 2, "is not HOST:PORT"},
      {{"--listen", "127.0.0.1:70000"}, 2, "is not HOST:PORT"},
      {{"--max-peers", "0"}, 2, "--max-peers: \"0\" is not a number"},
      {{"--peer-rate"}, 2, "--peer-rate: a value is missing"},
      {{"--colour", "red"}, 2, "unknown option \"--colour\""},
      {{"--listen", "localhost-ish:0"}, 1, "is not an IPv4 address"},
  };
  for (const Case& c : cases) {
    auto outcome =
        ScoreServerProcess::RunToEnd(c.arguments, std::chrono::seconds(30), RelayFixture::RelayProgram());
    EXPECT_EQ(outcome.status, c.status) << c.arguments[0];
    EXPECT_NE((outcome.output + outcome.log).find(c.said), std::string::npos)
        << outcome.output << outcome.log;
  }
}

using RelayStopTest = RelayFixture;

TEST_F(RelayStopTest, SigtermTellsThePlayersAndStopsCleanly) {
  Player& master = InRoom("Race", true);
  Player& other = InRoom("Race", false);
  EXPECT_EQ(relay_->Stop(), 0) << relay_->Log();
  EXPECT_TRUE(WaitFor([&] { return master.SawPrefix("disconnected:") && other.SawPrefix("disconnected:"); }));
  EXPECT_TRUE(master.Saw("disconnected:the relay is stopping"));
  EXPECT_FALSE(other.client.IsConnected());
  const std::string log = relay_->Log();
  EXPECT_NE(log.find("stopping on SIGTERM"), std::string::npos) << log;
  EXPECT_NE(log.find("stopped"), std::string::npos) << log;
  relay_.reset();
}

}  // namespace
}  // namespace dashra::testing
