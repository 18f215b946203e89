#pragma once
// A program run as a child of a test or benchmark. The child is killed when the thread that
// started it ends, so a crashed test leaves no server behind.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace dashra::testing {

class ChildProcess {
 public:
  struct Options {
    int outputFd = -1;  // standard output; -1: /dev/null
    int logFd = -1;     // standard error; -1: /dev/null
    // Run as this user and group (needs root); PostgreSQL refuses to run as root.
    std::optional<std::pair<uid_t, gid_t>> user;
  };

  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Kills a child still running and reaps it.
  ~ChildProcess();

  // Starts `arguments[0]` (a path) with the rest as its arguments. False, with the reason in
  // `error`, when it cannot.
  bool Start(const std::vector<std::string>& arguments, const Options& options, std::string& error);

  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // A descriptor that becomes readable when the child ends (for poll()).
  int EndFd() const { return pidFd_; }
  void Signal(int signal) const;
  // Waits up to `deadline` for the end. The exit status (128 + signal when a signal ended it), or
  // nullopt when the child is still running.
  std::optional<int> Wait(std::chrono::milliseconds deadline);

  // Runs a program to its end; its exit status, or -1 when it could not start or took longer than
  // `deadline` (it is killed then).
  static int Run(const std::vector<std::string>& arguments, const Options& options,
                 std::chrono::seconds deadline, std::string& error);

 private:
  pid_t pid_ = -1;
  int pidFd_ = -1;
};

}  // namespace dashra::testing
