/*
 * Starts a program with fork and exec, watches for its end through a pidfd and reaps it with
 * waitpid. A positive pid_ means started and not yet reaped: Signal, Wait and the destructor go by
 * it, and reaping sets it back to -1 so that a process id the system has reused is not signalled.
 * Run joins Start and Wait and leaves killing an overdue child to the destructor.
 */
#include "ChildProcess.hpp"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dashra::testing {

ChildProcess::~ChildProcess() {
  if (Running()) {
    Signal(SIGKILL);
    Wait(std::chrono::seconds(10));
  }
  if (pidFd_ >= 0) close(pidFd_);
}

bool ChildProcess::Start(const std::vector<std::string>& arguments, const Options& options,
                         std::string& error) {
  // Built before the fork, since allocating memory in the child is not async-signal-safe. The
  // pointers borrow from `arguments`.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    close(devNull);
    return false;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    dup2(options.outputFd >= 0 ? options.outputFd : devNull, STDOUT_FILENO);
    // The copy dup2 makes lacks the close-on-exec flag, so it outlives execv while the original
    // closes.
    dup2(options.logFd >= 0 ? options.logFd : devNull, STDERR_FILENO);
    dup2(devNull, STDIN_FILENO);
    if (options.user) {
      // Groups go first: after setuid the process may no longer change them.
      if (setgroups(0, nullptr) != 0 || setgid(options.user->second) != 0 ||
          setuid(options.user->first) != 0) {
        _exit(126);
      }
    }
    // After the change of user, which clears it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent ended before prctl took effect, no death signal would come; a changed parent
    // id shows that.
    if (getppid() != parent) _exit(125);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(devNull);
  pid_ = pid;
  pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidFd_ < 0) {
    error = std::string("pidfd_open: ") + std::strerror(errno);
    Signal(SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return false;
  }
  return true;
}

void ChildProcess::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds deadline) {
  if (pid_ <= 0) return std::nullopt;
  pollfd end{pidFd_, POLLIN, 0};
  // The pidfd turns readable when the child ends, so the waitpid below does not block.
  if (poll(&end, 1, static_cast<int>(deadline.count())) <= 0) return std::nullopt;
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return std::nullopt;
  pid_ = -1;
  // An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ChildProcess::Run(const std::vector<std::string>& arguments, const Options& options,
                      std::chrono::seconds deadline, std::string& error) {
  ChildProcess child;
  if (!child.Start(arguments, options, error)) return -1;
  auto status = child.Wait(deadline);
  if (!status) {
    error = arguments[0] + " took longer than " + std::to_string(deadline.count()) + " s";
    return -1;
  }
  return *status;
}

}  // namespace dashra::testing
