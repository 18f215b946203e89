#pragma once
// The game beside the servers of the day's mission and challenge, for tests that play them:
//   ScheduleServer — the real dashra-score-server on a free loopback port, with a schedule file
//     written by the test that gives one day its mission and challenge records;
//   RecordStandIn — a loopback HTTP server that answers the mission and challenge queries with
//     whatever text the test sets (records the real server refuses to serve), and keeps the forms;
//   TouchPickup — a mission token or a challenge letter of the track put where the hero runs,
//     so that the physics world reports the touch and the hero collects it as on the track.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/ScoreProtocol.hpp"
#include "support/GameHarness.hpp"
#include "support/ScoreServerProcess.hpp"
#include "world/ItemInformation.hpp"

namespace dashra {

class ScheduleServer {
 public:
  // Serves `mission` and `challenge` (either may be "") on `date` ("2026-12-23"); nothing on any
  // other day.
  void Start(const testing::TempFolder& folder, const std::string& date, const std::string& mission,
             const std::string& challenge) {
    const std::string schedule = folder / "schedule.json";
    auto dates = [&date](const std::string& record) {
      return record.empty() ? std::string("{}") : "{\"" + date + "\": \"" + record + "\"}";
    };
    std::ofstream(schedule) << R"({"missionItemKinds": 5, "letters": "ABCDEFGHIJKLMNOPQRSTUVWXYZ",)"
                            << R"("rotationStart": "2025-1-1", "missions": {"rotation": [], "dates": )"
                            << dates(mission) << R"(}, "challenges": {"rotation": [], "dates": )"
                            << dates(challenge) << "}}";
    std::string error;
    ASSERT_TRUE(
        process.Start({"--listen", "127.0.0.1:0", "--database", folder / "scores.sqlite", "--schedule",
                       schedule, "--store-url", "https://store.example/dashra", "--rate", "0"},
                      error))
        << error;
  }
  std::string Setting() const { return "scoreServerUrl=" + process.BaseUrl(); }

  testing::ScoreServerProcess process;
};

class RecordStandIn {
 public:
  RecordStandIn() {
    auto answer = [this](const std::string& text) {
      return [this, &text](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        forms_.push_back({request.path, request.get_param_value("table"), request.get_param_value("date")});
        response.set_content(text, "text/plain");
      };
    };
    server_.Post(std::string(ScoreProtocol::pathMissions), answer(mission_));
    server_.Post(std::string(ScoreProtocol::pathChallenge), answer(challenge_));
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~RecordStandIn() {
    server_.stop();
    thread_.join();
  }
  std::string Setting() const { return "scoreServerUrl=http://127.0.0.1:" + std::to_string(port_); }
  void Answer(const std::string& mission, const std::string& challenge) {
    std::lock_guard lock(mutex_);
    mission_ = mission;
    challenge_ = challenge;
  }
  struct Form {
    std::string path, table, date;
  };
  std::vector<Form> Forms() {
    std::lock_guard lock(mutex_);
    return forms_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::string mission_ = "null", challenge_ = "null";
  std::vector<Form> forms_;
  int port_ = 0;
};

// A pickup of that kind copied from the track's pool and placed, shown and restarted as the track
// does it (a letter takes the next letter of the word and its position now). Put at the hero, the
// next physics steps report the touch.
inline ItemInformation* PlacePickup(TypeItems kind) {
  for (ItemInformation* item : Scene::Current()->Root().GetComponentsInChildren<ItemInformation>(true)) {
    if (item->typeItem != kind) continue;
    Node* copy = Scene::Current()->Instantiate(item->GetNode(), nullptr, Vector3{0, 0, 40});
    copy->SetActive(true);
    ItemInformation* placed = copy->GetComponent<ItemInformation>();
    placed->percentShow = 100;
    placed->CallStart();
    return placed;
  }
  ADD_FAILURE() << "the track has no pickup of kind " << static_cast<int>(kind);
  return nullptr;
}

inline void TouchPickup(GameHarness& game, ItemInformation* pickup) {
  ASSERT_NE(pickup, nullptr);
  ASSERT_TRUE(pickup->GetNode().ActiveSelf()) << "the pickup does not show";
  pickup->GetNode().SetPosition(Modules::mainCharacter->Position());
  game.Frames(3);
  EXPECT_FALSE(pickup->GetNode().ActiveSelf()) << "the hero did not collect it";
}

}  // namespace dashra
