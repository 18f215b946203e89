#pragma once
// A real dashra-relay on a free loopback port and players on the game's own realtime client, all
// polled from the test's thread as the game polls once per frame. Each player records what its
// callbacks said as short texts ("joined", "entered:2", "joinFailed:the room is full"), so that a
// test waits for and checks them by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RawPeer.hpp"
#include "platform/services/EnetRealtimeClient.hpp"
#include "support/ScoreServerProcess.hpp"

namespace dashra::testing {

using Bytes = RealtimeClient::Bytes;
using Target = RealtimeClient::Target;

struct Player {
  Player() {
    auto& c = client.callbacks;
    c.onConnectedToLobby = [this] { events.push_back("lobby"); };
    c.onCreatedRoom = [this] { events.push_back("created"); };
    c.onJoinedRoom = [this] { events.push_back("joined"); };
    c.onLeftRoom = [this] { events.push_back("left"); };
    c.onCreateRoomFailed = [this](const std::string& why) { events.push_back("createFailed:" + why); };
    c.onJoinRoomFailed = [this](const std::string& why) { events.push_back("joinFailed:" + why); };
    c.onJoinRandomFailed = [this](const std::string& why) { events.push_back("randomFailed:" + why); };
    c.onPlayerEntered = [this](int actor) { events.push_back("entered:" + std::to_string(actor)); };
    c.onPlayerLeft = [this](int actor) { events.push_back("playerLeft:" + std::to_string(actor)); };
    c.onMasterChanged = [this](int actor) { events.push_back("master:" + std::to_string(actor)); };
    c.onRoomOpenChanged = [this](bool open) { events.push_back(open ? "opened" : "closed"); };
    c.onDisconnected = [this](const std::string& why) { events.push_back("disconnected:" + why); };
    c.onRoomListUpdated = [this] { events.push_back("roomList"); };
    c.onRpc = [this](const RealtimeClient::Rpc& rpc) { rpcs.push_back(rpc); };
    c.onInstantiated = [this](const RealtimeClient::NetworkObject& object) { objects.push_back(object); };
    c.onViewFrame = [this](const RealtimeClient::ViewFrame& frame) { frames.push_back(frame); };
    c.onSerializeView = [this](int) { return streamed; };
  }

  bool Saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  bool SawPrefix(const std::string& prefix) const {
    return std::any_of(events.begin(), events.end(),
                       [&](const std::string& e) { return e.starts_with(prefix); });
  }
  int Actor() const { return client.CurrentRoom() ? client.CurrentRoom()->ownActor : 0; }
  // The frames received from this actor.
  std::size_t FramesFrom(int actor) const {
    return std::count_if(frames.begin(), frames.end(), [&](const auto& f) { return f.actor == actor; });
  }

  EnetRealtimeClient client;
  std::vector<std::string> events;
  std::vector<RealtimeClient::Rpc> rpcs;
  std::vector<RealtimeClient::NetworkObject> objects;
  std::vector<RealtimeClient::ViewFrame> frames;
  std::optional<Bytes> streamed;  // what each serialization of this player's views sends
};

class RelayFixture : public ::testing::Test {
 public:
  static std::string RelayProgram() { return DASHRA_RELAY; }

 protected:
  void SetUp() override { StartRelay(); }
  void TearDown() override {
    // Players say goodbye first, so that the relay has nobody left to wait for.
    players_.clear();
    raws_.clear();
    if (relay_) {
      EXPECT_EQ(relay_->Stop(), 0) << relay_->Log();
    }
  }

  void StartRelay(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> arguments{"--listen", "127.0.0.1:0"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    relay_ = std::make_unique<ScoreServerProcess>(RelayProgram());
    std::string error;
    ASSERT_TRUE(relay_->Start(arguments, error)) << error;
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(relay_->Port()); }

  // Polls every player and raw peer until `done` holds; false after 20 s (a failure, not a
  // measure: on a working relay each wait ends in milliseconds).
  bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      for (auto& player : players_) player->client.Poll();
      for (auto& raw : raws_) raw->Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // A player that has started to connect with this game version.
  Player& StartConnecting(const std::string& version) {
    players_.push_back(std::make_unique<Player>());
    Player& player = *players_.back();
    EXPECT_TRUE(player.client.Connect(Address(), version));
    return player;
  }
  // A player in the lobby.
  Player& Connect() {
    Player& player = StartConnecting("v1.0");
    EXPECT_TRUE(WaitFor([&] { return player.Saw("lobby"); })) << relay_->Log();
    return player;
  }

  // A player in the lobby that created (or joined) the named room.
  Player& InRoom(const std::string& room, bool create) {
    Player& player = Connect();
    EXPECT_TRUE(create ? player.client.CreateRoom(room, 2) : player.client.JoinRoom(room));
    EXPECT_TRUE(WaitFor([&] { return player.client.InRoom(); })) << relay_->Log();
    return player;
  }

  // A raw peer that said hello with the right version and so sits in the lobby.
  RawPeer& RawInLobby() {
    raws_.push_back(std::make_unique<RawPeer>());
    RawPeer& raw = *raws_.back();
    raw.Connect(relay_->Port());
    EXPECT_TRUE(WaitFor([&] { return raw.Connected(); }));
    raw.Send(relay::Writer(relay::Kind::hello).Text("v1.0"));
    EXPECT_TRUE(WaitFor([&] { return raw.Count(relay::Kind::welcome) == 1; }));
    return raw;
  }

  // The relay's counter of this name, read from the counters it logs on SIGUSR1.
  long Counter(const std::string& name) {
    const std::size_t before = relay_->Log().size();
    kill(relay_->Pid(), SIGUSR1);
    std::string text;
    const std::string key = "\n" + name + " ";
    WaitFor([&] {
      text = relay_->Log().substr(before);
      return text.find("dashra_relay_packets_ignored_total ") != std::string::npos;  // the last line
    });
    std::size_t at = ("\n" + text).find(key);
    return at == std::string::npos ? -1 : std::stol(text.substr(at - 1 + key.size()));
  }

  std::unique_ptr<ScoreServerProcess> relay_;
  std::deque<std::unique_ptr<Player>> players_;
  std::deque<std::unique_ptr<RawPeer>> raws_;
};

}  // namespace dashra::testing
