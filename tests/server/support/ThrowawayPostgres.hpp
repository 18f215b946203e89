#pragma once
// A PostgreSQL server of its own for one test or benchmark: a new cluster made with initdb in a
// temporary folder, its postmaster a child process on a free loopback port, removed at the end.
// PostgreSQL refuses to run as root; under root (as in CI) the cluster belongs to and runs as
// the unprivileged user "nobody". Logins need no password: the server listens on 127.0.0.1 only
// and its socket folder is private to that user.

#include <chrono>
#include <string>

#include "ChildProcess.hpp"

namespace dashra::testing {

class ThrowawayPostgres {
 public:
  struct Options {
    // fsync and synchronous commits on, as a real database runs; off, a test's data is not
    // worth a disk flush.
    bool durable = false;
  };

  ThrowawayPostgres() = default;
  ThrowawayPostgres(const ThrowawayPostgres&) = delete;
  ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;
  // Stops the server and removes the cluster.
  ~ThrowawayPostgres();

  // False, with what went wrong in `error`, when PostgreSQL is not installed or does not start.
  bool Start(std::string& error) { return Start(Options{}, error); }
  bool Start(const Options& options, std::string& error);

  // The address of the cluster's database for dashra-score-server.
  std::string Url() const;

  // Stops the server as an operator's restart does (a fast shutdown: open sessions are cut,
  // everything committed is kept), leaves it down for `down`, and starts it again on the same
  // port and data. False, with what went wrong in `error`, when it does not come back.
  bool Restart(std::chrono::milliseconds down, std::string& error);

 private:
  // Starts the postmaster on port_ and waits until it answers. True also when it ended at once
  // (the port was taken: postmaster_ is not running then).
  bool Launch(std::string& error);
  bool RunTool(const std::string& tool, const std::vector<std::string>& arguments, std::string& error);

  std::string binDir_;
  std::string folder_;
  std::string logPath_;
  int port_ = 0;
  bool durable_ = false;
  ChildProcess postmaster_;
};

}  // namespace dashra::testing
