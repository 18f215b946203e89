#pragma once
// A real dashra-score-server on a free loopback port, on a new SQLite file or a new throwaway
// PostgreSQL cluster (the test's parameter), spoken to over HTTP as the game speaks to it. With
// two servers on one PostgreSQL database, as a fleet runs, posts go to one and everything else to
// the other, so every post a test reads back has crossed from one process to the other.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "online/ScoreProtocol.hpp"
#include "support/FormBody.hpp"
#include "support/ScoreServerProcess.hpp"
#include "support/ThrowawayPostgres.hpp"

namespace dashra::testing {

namespace P = ScoreProtocol;

enum class Backend { sqlite, postgres, twoServersOnePostgres };

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  switch (info.param) {
    case Backend::sqlite:
      return "Sqlite";
    case Backend::postgres:
      return "Postgres";
    case Backend::twoServersOnePostgres:
      return "TwoServersOnePostgres";
  }
  return "";
}

// One player's score post, with the game's fields in the game's order.
struct Player {
  std::string idUser = "device-1";
  std::string name = "Ann";
  std::string avatar = "Null";
  std::string score = "100";
  std::string country = "US";
  std::string win = "0";
  std::string lose = "0";
  std::string fail = "0";

  Fields PostFields() const {
    return {{"table", std::string(P::tableScores)},
            {"idUser", idUser},
            {"name", name},
            {"avatar", avatar},
            {"score", score},
            {"country", country},
            {"win", win},
            {"lose", lose},
            {"fail", fail}};
  }
};

struct Reply {
  int status = 0;  // 0: no answer
  std::string body;
  std::string refusal;  // the X-Refused header
  std::string location;
  std::string contentType;
};

inline Reply Send(const std::string& baseUrl, const std::string& method, const std::string& target,
                  const std::string& body = {}) {
  httplib::Client client(baseUrl);
  client.set_connection_timeout(10);
  client.set_read_timeout(30);
  httplib::Result result = method == "POST"
                               ? client.Post(target.c_str(), body, "application/x-www-form-urlencoded")
                               : client.Get(target.c_str());
  Reply reply;
  if (!result) return reply;
  reply.status = result->status;
  reply.body = result->body;
  reply.refusal = result->get_header_value("X-Refused");
  reply.location = result->get_header_value("Location");
  reply.contentType = result->get_header_value("Content-Type");
  return reply;
}

class ScoreServerFixture : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("dashra-score-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(folder_);
    if (GetParam() != Backend::sqlite) {
      std::string error;
      postgres_ = std::make_unique<ThrowawayPostgres>();
      ASSERT_TRUE(postgres_->Start(error)) << error;
    }
    BeforeStart();
    StartServer();
  }
  // Prepares what the first start of the server needs (folder_ exists).
  virtual void BeforeStart() {}

  void TearDown() override {
    for (auto* server : {&server_, &poster_}) {
      if (*server) {
        EXPECT_EQ((*server)->Stop(), 0) << (*server)->Log();
      }
      server->reset();
    }
    postgres_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string Database() const { return postgres_ ? postgres_->Url() : (folder_ / "scores.sqlite").string(); }

  std::vector<std::string> Arguments(const std::vector<std::string>& extra = {}) const {
    std::vector<std::string> arguments{"--listen", "127.0.0.1:0", "--database", Database(), "--schedule",
                                       schedule_,  "--store-url", storeUrl,     "--rate",   "0"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  }

  // (Re)starts the server (both servers) with the fixture's arguments and these.
  void StartServer(const std::vector<std::string>& extra = {}) {
    for (auto* server : {&server_, &poster_}) {
      if (*server) {
        ASSERT_EQ((*server)->Stop(), 0) << (*server)->Log();
      }
      server->reset();
    }
    std::string error;
    server_ = std::make_unique<ScoreServerProcess>();
    ASSERT_TRUE(server_->Start(Arguments(extra), error)) << error;
    if (GetParam() == Backend::twoServersOnePostgres) {
      poster_ = std::make_unique<ScoreServerProcess>();
      ASSERT_TRUE(poster_->Start(Arguments(extra), error)) << error;
    }
  }

  // The server a request for this path goes to.
  const ScoreServerProcess& ServerFor(std::string_view path) const {
    return poster_ && path.starts_with(P::pathPostScore) ? *poster_ : *server_;
  }

  Reply Post(std::string_view path, const Fields& fields) const { return PostRaw(path, FormBody(fields)); }
  Reply PostRaw(std::string_view path, const std::string& body) const {
    return Send(ServerFor(path).BaseUrl(), "POST", std::string(path), body);
  }
  Reply Get(const std::string& target) const { return Send(server_->BaseUrl(), "GET", target); }

  Reply PostScore(const Player& player) const { return Post(P::pathPostScore, player.PostFields()); }

  Reply World() const {
    return Post(P::pathWorldBoard, {{"table", std::string(P::tableScores)}, {"limit", "50"}});
  }
  Reply Country(const std::string& country) const {
    return Post(P::pathCountryBoard,
                {{"table", std::string(P::tableScores)}, {"limit", "50"}, {"country", country}});
  }
  Reply Race() const {
    return Post(P::pathRaceBoard, {{"table", std::string(P::tableScores)}, {"limit", "50"}});
  }

  // The flag address the world board gives for a country code (the boards' server gives it).
  std::string FlagUrl(const std::string& code) const {
    return server_->BaseUrl() + "/VelmorDashra/Velmor/Flags/" + code + ".png";
  }

  static constexpr const char* storeUrl = "https://store.example/dashra";

  std::filesystem::path folder_;
  std::string schedule_ = ScoreServerProcess::ShippedSchedule();
  std::unique_ptr<ThrowawayPostgres> postgres_;
  std::unique_ptr<ScoreServerProcess> server_;
  // The second server on the same database, which takes the posts; none on one server.
  std::unique_ptr<ScoreServerProcess> poster_;

 private:
  static inline int counter_ = 0;
};

#define DASHRA_SERVER_BACKENDS(Suite)                                                          \
  INSTANTIATE_TEST_SUITE_P(                                                                    \
      Backends, Suite,                                                                         \
      ::testing::Values(Backend::sqlite, Backend::postgres, Backend::twoServersOnePostgres), \
      BackendName)

}  // namespace dashra::testing
