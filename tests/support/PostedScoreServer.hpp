#pragma once
// The real dashra-score-server on a free loopback port, for tests of the whole game, with other
// players' games posted to it as their own results pages would post them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <utility>
#include <vector>

#include "online/ScoreProtocol.hpp"
#include "support/ScoreServerProcess.hpp"

namespace dashra::testing {

class PostedScoreServer {
 public:
  static constexpr const char* storeUrl = "https://store.example/dashra";

  // Another player's post: their device, name, picture address, best score, country and races.
  struct Player {
    std::string name;
    std::string country = "Null";
    long long score = 0;
    std::string avatar = "Null";
    int win = 0;
  };

  // The server's command line: any free loopback port, its database in `folder`, the shipped
  // schedule, no rate limit.
  static std::vector<std::string> Arguments(const std::string& folder) {
    return {"--listen",    "127.0.0.1:0",
            "--database",  folder + "/scores.sqlite",
            "--schedule",  ScoreServerProcess::ShippedSchedule(),
            "--store-url", storeUrl,
            "--rate",      "0"};
  }
  // Starts the server; false (with the reason) when it does not.
  bool Start(const std::string& folder, std::string& error) {
    return process.Start(Arguments(folder), error);
  }
  std::string BaseUrl() const { return process.BaseUrl(); }

  // The player's post, answered "Done".
  void Post(const Player& player) {
    namespace P = ScoreProtocol;
    const std::vector<std::pair<std::string_view, std::string>> fields = {
        {P::fieldTable, std::string(P::tableScores)},
        {P::fieldIdUser, player.name + "-device"},
        {P::fieldName, player.name},
        {P::fieldAvatar, player.avatar},
        {P::fieldScore, std::to_string(player.score)},
        {P::fieldCountry, player.country},
        {P::fieldWin, std::to_string(player.win)},
        {P::fieldLose, "0"},
        {P::fieldFail, "0"}};
    std::string body;
    for (const auto& [name, value] : fields)
      body +=
          (body.empty() ? "" : "&") + std::string(name) + "=" + httplib::detail::encode_query_param(value);
    httplib::Client client(BaseUrl());
    httplib::Result reply =
        client.Post(std::string(P::pathPostScore), body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply) << "no answer to " << player.name << "'s post";
    EXPECT_EQ(reply->body, P::answerDone) << player.name << "'s post was not kept";
  }

  ScoreServerProcess process;
};

}  // namespace dashra::testing
