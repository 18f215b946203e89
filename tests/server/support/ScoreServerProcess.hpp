#pragma once
// dashra-score-server (or another server program that starts the same way, as dashra-relay does)
// run by a test or a benchmark as a child process: started with a command line, its port read
// from the first line of its standard output, its log (standard error) kept in a file, stopped
// with SIGTERM.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "ChildProcess.hpp"

namespace dashra::testing {

class ScoreServerProcess {
 public:
  // The built server program.
  static std::string Program();
  // The schedule the game ships.
  static std::string ShippedSchedule();

  ScoreServerProcess() = default;
  // Runs this program instead of the score server.
  explicit ScoreServerProcess(std::string program) : program_(std::move(program)) {}
  ScoreServerProcess(const ScoreServerProcess&) = delete;
  ScoreServerProcess& operator=(const ScoreServerProcess&) = delete;
  // Stops a server still running.
  ~ScoreServerProcess();

  // Starts the server with these arguments (after the program name) and waits up to `deadline`
  // for its "listening on HOST:PORT" line. False, with what happened in `error` (and the log),
  // when it exits first or says nothing in time.
  bool Start(const std::vector<std::string>& arguments, std::string& error,
             std::chrono::seconds deadline = std::chrono::seconds(30));

  int Port() const { return port_; }
  pid_t Pid() const { return child_.Pid(); }
  // "http://127.0.0.1:PORT"
  std::string BaseUrl() const;
  // Everything the server has logged so far.
  std::string Log() const;

  // Sends SIGTERM and returns at once.
  void Terminate() const;
  // Sends SIGKILL (a crash: nothing of the server runs after it) and returns at once.
  void Kill() const;
  // Sends SIGTERM and waits up to `deadline` for the exit. The exit status (128 + signal when a
  // signal ended it), or -1 when it did not end in time (it is then killed).
  int Stop(std::chrono::seconds deadline = std::chrono::seconds(30));
  // Waits up to `deadline` for the server to end by itself, as Stop does.
  int Wait(std::chrono::seconds deadline);

  // Runs the server to its end, for a command line it refuses: exit status, the first line of its
  // standard output and its log. A server that starts after all is stopped at once.
  struct Outcome {
    int status = -1;
    std::string output;
    std::string log;
  };
  static Outcome RunToEnd(const std::vector<std::string>& arguments,
                          std::chrono::seconds deadline = std::chrono::seconds(30),
                          const std::string& program = Program());

 private:
  std::string program_ = Program();
  ChildProcess child_;
  std::string firstLine_;
  int exitStatus_ = -1;
  int port_ = 0;
  std::string logPath_;
};

}  // namespace dashra::testing
