#pragma once
// A race as players meet it: the real dashra-relay and dashra-score-server on free loopback ports,
// this test's game (a GameHarness, in the test process) and its opponent, which is either a second
// game (`dashra --headless --bot` as a child process with its own profile) or a scripted racer on
// the game's own realtime client that sends what a test needs, malformed pictures and kicks
// included. The relay answers in real time, so waits here are bounded by the wall clock, and the
// harness's game runs a frame per step while they wait.

#include <gtest/gtest.h>
#include <signal.h>

#include <fcntl.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Modules.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/services/EnetRealtimeClient.hpp"
#include "support/ChildProcess.hpp"
#include "support/GameHarness.hpp"
#include "support/ScoreServerProcess.hpp"

namespace dashra::testing {

// An opponent made of the game's realtime client alone: it joins rooms, answers the handshake
// and sends RPCs as the test asks.
struct ScriptedRacer {
  ScriptedRacer() {
    auto& c = client.callbacks;
    c.onRpc = [this](const RealtimeClient::Rpc& rpc) { rpcs.push_back(rpc); };
    c.onPlayerLeft = [this](int) { playerLeft = true; };
    c.onJoinRandomFailed = [this](const std::string&) { randomFailed = true; };
  }
  int Count(const std::string& method) const {
    int n = 0;
    for (const auto& rpc : rpcs) n += rpc.method == method;
    return n;
  }
  void Send(const std::string& method, RealtimeClient::Target target,
            const std::vector<RealtimeClient::Argument>& arguments = {}) {
    EXPECT_TRUE(client.SendRpc(NetworkMagnager::viewId, method, target, arguments)) << method;
  }
  EnetRealtimeClient client;
  std::vector<RealtimeClient::Rpc> rpcs;
  bool playerLeft = false;
  bool randomFailed = false;
};

class RaceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    relay = std::make_unique<ScoreServerProcess>(DASHRA_RELAY);
    std::string error;
    ASSERT_TRUE(relay->Start({"--listen", "127.0.0.1:0"}, error)) << error;
    scores = std::make_unique<ScoreServerProcess>();
    ASSERT_TRUE(scores->Start(
        {"--listen", "127.0.0.1:0", "--database", game.folder / "scores.sqlite", "--schedule",
         ScoreServerProcess::ShippedSchedule(), "--store-url", "https://store.example", "--rate", "0"},
        error))
        << error;
    for (const std::string& s : ConnectionSettings()) game.options.settings.push_back(s);
  }
  void TearDown() override {
    peers.clear();
    game.Quit();
    if (opponent && opponent->Running()) {
      opponent->Signal(SIGTERM);
      opponent->Wait(std::chrono::seconds(30));
    }
    if (relay && !relayStopped) relay->Stop();
    if (scores) scores->Stop();
  }

  std::vector<std::string> ConnectionSettings() const {
    return {"relayHost=127.0.0.1", "relayPort=" + std::to_string(relay->Port()),
            "scoreServerUrl=" + scores->BaseUrl()};
  }

  // The other game: a bot that races, with its own profile, until it is told to stop.
  void StartOpponentGame(const std::vector<std::string>& extraSettings) {
    std::vector<std::string> arguments{std::string(DASHRA_BINARY_DIR) + "/dashra",
                                       "--headless",
                                       "--bot",
                                       "--profile",
                                       "b",
                                       "--frames",
                                       "100000000",
                                       "--report",
                                       game.folder / "opponent.json"};
    std::vector<std::string> settings = ConnectionSettings();
    settings.insert(settings.end(), {"botRace=1", "browserCommand=true"});
    settings.insert(settings.end(), extraSettings.begin(), extraSettings.end());
    for (const std::string& s : settings) arguments.insert(arguments.end(), {"--set", s});
    opponentLog = game.folder / "opponent.log";
    int log = ::open(opponentLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ChildProcess::Options options;
    options.logFd = log;
    opponent = std::make_unique<ChildProcess>();
    std::string error;
    ASSERT_TRUE(opponent->Start(arguments, options, error)) << error;
    ::close(log);
  }
  // Stops the other game and reads the report it writes as it ends.
  nlohmann::json StopOpponentGame() {
    opponent->Signal(SIGTERM);
    std::optional<int> status = opponent->Wait(std::chrono::seconds(60));
    EXPECT_TRUE(status.has_value()) << "the opponent's game did not stop";
    std::ifstream in(game.folder / "opponent.json");
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(report.is_discarded()) << "no report from the opponent's game";
    return report;
  }

  ScriptedRacer& NewPeer() {
    peers.push_back(std::make_unique<ScriptedRacer>());
    EXPECT_TRUE(peers.back()->client.Connect("127.0.0.1:" + std::to_string(relay->Port()), "v1.0"));
    return *peers.back();
  }

  // Frames of the game (and polls of the scripted racers) until done() holds; false after
  // wallSeconds. realTime paces the frames to 1/60 s each, as a window would.
  bool Until(const std::function<bool()>& done, double wallSeconds = 20, bool realTime = false) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      const auto next = Clock::now() + std::chrono::microseconds(realTime ? 16667 : 1000);
      for (auto& peer : peers) peer->client.Poll();
      if (game.session) game.Frames(1);
      std::this_thread::sleep_until(next);
    }
    return true;
  }

  Node* Find(const std::string& name) const { return game.Find(name); }
  NetworkMagnager* Manager() const { return NetworkMagnager::Find(); }
  bool GameInRoom() const { return Manager() && Manager()->InRoom(); }
  int GameActor() const {
    const RealtimeClient::Room* room = Manager() ? Manager()->Client()->CurrentRoom() : nullptr;
    return room ? room->ownActor : 0;
  }

  GameHarness game;
  std::unique_ptr<ScoreServerProcess> relay, scores;
  std::unique_ptr<ChildProcess> opponent;
  std::string opponentLog;
  bool relayStopped = false;  // a test stopped it (a lost connection)
  std::vector<std::unique_ptr<ScriptedRacer>> peers;
};

}  // namespace dashra::testing
