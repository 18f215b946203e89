#pragma once
// The HTTP side of the score server: the game's seven paths, the flag pictures, /healthz and
// /metrics. Connections wait in the ConnectionGate until a request has arrived whole; a pool of
// request threads answers it with cpp-httplib's request handling.
//
// Every refused request is answered "null" (the game's word for nothing, so no screen mistakes
// it for data) with a status of 400 and above and the reason in the X-Refused header, and changes
// nothing stored.

#include <atomic>
#include <memory>
#include <string>

#include "ConnectionGate.hpp"
#include "FlagPictures.hpp"
#include "RateLimiter.hpp"
#include "RequestMetrics.hpp"
#include "Schedule.hpp"
#include "ScoreStore.hpp"
#include "ServerOptions.hpp"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace dashra::score {

class ScoreServer {
 public:
  // Bodies larger than this are refused before they are read.
  static constexpr std::size_t maxBodyBytes = 8192;
  // Where the flag pictures are: this, the country code and ".png".
  static constexpr std::string_view flagsPath = "/VelmorDashra/Velmor/Flags/";

  ScoreServer(const ServerOptions& options, std::unique_ptr<ScoreStore> store, Schedule schedule,
              FlagPictures flags);
  ~ScoreServer();

  // Takes the listening address. False, with the reason in `error`, when it cannot.
  bool Bind(std::string& error);
  // The port bound (the chosen one when the options asked for 0).
  int Port() const { return port_; }
  // Serves until Stop(); the requests in flight then finish before it returns.
  bool Run();
  // The most connections open at once: the option's, or fewer when the process may not open
  // that many files.
  std::size_t ConnectionCap() const;
  // Safe from any thread; new connections are refused from now on.
  void Stop();

  // Answers a request httplib has read, as a request thread does (GET or POST; not counted in the
  // metrics nor logged): the handlers can be driven without a socket (the fuzz target).
  void Handle(const httplib::Request& req, httplib::Response& res);

 private:
  class HttpServer;

  void Route();
  void Answer(httplib::Response& res, std::string_view text) const;
  void Refuse(httplib::Response& res, int status, const std::string& reason) const;
  bool Limited(const httplib::Request& req, httplib::Response& res);
  void ServePost(const httplib::Request& req, httplib::Response& res);
  void ServeGet(const httplib::Request& req, httplib::Response& res);
  void PostScore(const httplib::Request& req, httplib::Response& res);
  void ReadBoard(Board board, const httplib::Request& req, httplib::Response& res);
  void ReadRecord(bool mission, const httplib::Request& req, httplib::Response& res);
  void ChangeLink(const httplib::Request& req, httplib::Response& res);
  void Flag(const httplib::Request& req, httplib::Response& res);
  void Health(httplib::Response& res);

  ServerOptions options_;
  std::unique_ptr<ScoreStore> store_;
  Schedule schedule_;
  FlagPictures flags_;
  RateLimiter limiter_;
  RequestMetrics metrics_;
  std::unique_ptr<HttpServer> http_;
  int port_ = 0;
  std::atomic<bool> stopAsked_{false};
  std::atomic<ConnectionGate*> gate_{nullptr};  // while Run() serves
  std::string flagsUrl_;  // public address of the flags folder
};

}  // namespace dashra::score
