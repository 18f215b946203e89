#pragma once
// The game's score client on a real profile store and the real HTTP client, driven through the
// frames of a headless scene (1/60 s each, so the waits run on game time) by screens that own the
// routines, as the results page, the rival loader and the lobby own theirs. The server is the
// real dashra-score-server on a free loopback port, or a LocalAnswerServer for answers it never
// gives.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/BoardAnswer.hpp"
#include "online/ScoreLinks.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/services/CurlHttpClient.hpp"
#include "support/PostedScoreServer.hpp"
#include "support/ProfileFixture.hpp"
#include "support/ScoreServerProcess.hpp"

namespace dashra::testing {

namespace P = ScoreProtocol;

// A screen: the component whose routines the requests are, with its own post-done flag.
class TestScreen : public ComponentOf<TestScreen> {
 public:
  bool statusPost = false;
};

class ScoreClientFixture : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    GameServices::http = &http;
    screen = NewScreen("Screen");
  }
  void TearDown() override {
    if (server) {
      EXPECT_EQ(server->Stop(), 0) << server->Log();
    }
    GameServices::http = nullptr;
    SetScoreServerLinks("");
    ProfileFixture::TearDown();
  }

  TestScreen* NewScreen(const std::string& name) {
    return scene.CreateNode(name)->AddComponent<TestScreen>();
  }

  // The real score server, with the hub's addresses pointing at it.
  void StartScoreServer() {
    server = std::make_unique<ScoreServerProcess>();
    std::string error;
    ASSERT_TRUE(server->Start(PostedScoreServer::Arguments(folder.Path()), error)) << error;
    SetScoreServerLinks(server->BaseUrl());
  }

  // Frames until done() holds, letting the answers arrive in real time (30 s at most).
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      scene.Frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Frames until every routine of the screen has ended.
  bool RunUntilDone(const TestScreen* owner) {
    return RunUntil([&] { return scene.GetScheduler().RoutineCount(owner) == 0; });
  }
  void RunGameSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scene.Frame(1.0f / 60);
  }

  // The player of this device, as the profile and the social glue leave them in the hub.
  struct Player {
    std::string device = "a1b2c3d4e5f6";
    std::string name = "Null";
    std::string avatar = "Null";
    std::string country;  // "" none stored
    float best = 100;
    int win = 0, lose = 0, fail = 0;

    // Another player, on a device of their own.
    static Player Other(std::string name, std::string country, float best, std::string avatar = "Null") {
      Player player;
      player.device = name + "-device";
      player.name = std::move(name);
      player.avatar = std::move(avatar);
      player.country = std::move(country);
      player.best = best;
      return player;
    }
    // This device's player with a best score, not logged in to the social network.
    static Player Me(std::string country, float best) {
      Player player;
      player.country = std::move(country);
      player.best = best;
      return player;
    }
  };
  void BecomePlayer(const Player& player) {
    GameServices::deviceIdentifier = player.device;
    Put("CodeCountry", player.country);
    Modules::fbName = player.name;
    Modules::fbLinkAvatar = player.avatar;
    Modules::totalScore = player.best;
    Modules::winNow = player.win;
    Modules::loseNow = player.lose;
    Modules::failNow = player.fail;
  }

  // A row as a player reads it: "rank name picture score", plus the flag on the world board.
  static std::vector<std::string> Shown(const BoardAnswer& answer) {
    std::vector<std::string> rows;
    for (const BoardRow& row : answer.rows)
      rows.push_back(std::to_string(row.rank) + " " + row.name + " " + row.pictureUrl + " " + row.score +
                     (row.flagUrl.empty() ? "" : " " + row.flagUrl));
    return rows;
  }

  static constexpr const char* storeUrl = PostedScoreServer::storeUrl;

  CurlHttpClient http;
  Scene scene;
  TestScreen* screen = nullptr;
  std::unique_ptr<ScoreServerProcess> server;
};

}  // namespace dashra::testing
