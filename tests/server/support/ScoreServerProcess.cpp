/*
 * Runs a server program as a child process and learns its port from the first line it prints.
 * Start gives the child a pipe for its output and a file for its log, reads that line through
 * FirstLine and fills port_, which BaseUrl needs. Stop is Terminate followed by Wait, and Wait
 * records the exit status so that later calls can still return it.
 */
#include "ScoreServerProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace dashra::testing {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A new empty file for a server's log; its path.
std::string NewLogFile() {
  // mkstemp overwrites the X's in place, so this must be a writable array; afterwards it holds the
  // real name.
  char path[] = "/tmp/dashra-score-log-XXXXXX";
  int fd = mkstemp(path);
  if (fd >= 0) close(fd);
  return path;
}

// Reads the child's standard output up to its first line feed, until the child ends or the
// deadline passes.
std::string FirstLine(int outputFd, int endFd, SteadyClock::time_point deadline) {
  std::string text;
  while (text.find('\n') == std::string::npos) {
    // Worked out anew each round, so output that trickles in cannot stretch the deadline.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) break;
    pollfd watched[2] = {{outputFd, POLLIN, 0}, {endFd, POLLIN, 0}};
    // A poll interrupted by a signal leaves revents at the zeros set above, so nothing is read and
    // the loop goes round again.
    if (poll(watched, 2, static_cast<int>(left)) < 0 && errno != EINTR) break;
    // Output is looked at before the child's end, so a line written just before exiting is still
    // read. A hang-up with no data left makes read return 0, which ends the loop.
    if (watched[0].revents & (POLLIN | POLLHUP)) {
      char buffer[256];
      ssize_t count = read(outputFd, buffer, sizeof buffer);
      if (count <= 0) break;
      text.append(buffer, static_cast<std::size_t>(count));
    } else if (watched[1].revents & POLLIN) {
      break;
    }
  }
  return text.substr(0, text.find('\n'));
}

}  // namespace

std::string ScoreServerProcess::Program() {
  return DASHRA_SCORE_SERVER;
}

std::string ScoreServerProcess::ShippedSchedule() {
  return std::string(DASHRA_SOURCE_DIR) + "/content/online/schedule.json";
}

ScoreServerProcess::~ScoreServerProcess() {
  if (child_.Running()) Stop();
  if (!logPath_.empty()) unlink(logPath_.c_str());
}

bool ScoreServerProcess::Start(const std::vector<std::string>& arguments, std::string& error,
                               std::chrono::seconds deadline) {
  if (logPath_.empty()) logPath_ = NewLogFile();
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  int logFd = open(logPath_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  std::vector<std::string> command{program_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess::Options options;
  options.outputFd = output[1];
  options.logFd = logFd;
  bool started = child_.Start(command, options, error);
  // The parent's copy of the write end must be closed, or the pipe would never report end of file.
  close(output[1]);
  close(logFd);
  if (!started) {
    close(output[0]);
    return false;
  }
  const SteadyClock::time_point until = SteadyClock::now() + deadline;
  firstLine_ = FirstLine(output[0], child_.EndFd(), until);
  close(output[0]);
  const std::string prefix = "listening on ";
  std::size_t colon = firstLine_.rfind(':');
  if (!firstLine_.starts_with(prefix) || colon == std::string::npos) {
    // A server that said something else (its help, say) or closed its output is ending by
    // itself: its own exit status is wanted, not the one of a SIGTERM sent while it ends.
    if (SteadyClock::now() < until) {
      // This wait gets the full deadline again, on top of the time already spent on the first
      // line.
      Wait(deadline);
    } else {
      Stop();
    }
    error = "the server did not say where it listens (first line \"" + firstLine_ + "\"); its log:\n" + Log();
    return false;
  }
  port_ = std::atoi(firstLine_.c_str() + colon + 1);
  return true;
}

std::string ScoreServerProcess::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

std::string ScoreServerProcess::Log() const {
  std::ifstream file(logPath_);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void ScoreServerProcess::Terminate() const { child_.Signal(SIGTERM); }

void ScoreServerProcess::Kill() const { child_.Signal(SIGKILL); }

int ScoreServerProcess::Stop(std::chrono::seconds deadline) {
  Terminate();
  return Wait(deadline);
}

int ScoreServerProcess::Wait(std::chrono::seconds deadline) {
  // Returns the recorded status once the child is gone, as when RunToEnd waits after a failed
  // Start that has already waited.
  if (!child_.Running()) return exitStatus_;
  auto status = child_.Wait(deadline);
  if (status) {
    exitStatus_ = *status;
    return *status;
  }
  child_.Signal(SIGKILL);
  child_.Wait(std::chrono::seconds(10));
  exitStatus_ = -1;
  return -1;
}

ScoreServerProcess::Outcome ScoreServerProcess::RunToEnd(const std::vector<std::string>& arguments,
                                                         std::chrono::seconds deadline,
                                                         const std::string& program) {
  Outcome outcome;
  ScoreServerProcess server(program);
  std::string error;
  outcome.status = server.Start(arguments, error, deadline) ? server.Stop() : server.Wait(deadline);
  // Copied out before `server` is destroyed, because its destructor deletes the log file.
  outcome.output = server.firstLine_;
  outcome.log = server.Log();
  return outcome;
}

}  // namespace dashra::testing
