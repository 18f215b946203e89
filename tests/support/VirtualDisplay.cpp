#include "support/VirtualDisplay.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace dashra {

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

bool VirtualDisplay::Ensure(std::string& error, bool ownServer) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  // Test windows need no session bus. Without an address, D-Bus (opened by SDL's video start-up)
  // forks a bus launcher from a process whose other threads (the tests' servers) may hold the
  // sanitizer allocator's lock: the child hangs in malloc, or LeakSanitizer trips over it.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  if (pid_ > 0) return true;
  if (const char* d = std::getenv("DISPLAY"); d && *d && !ownServer) {
    name_ = d;
    return true;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the program that needed it
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Xvfb writes the display number it took once it accepts connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, 15000) > 0) {
    char buf[32];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
    if (number.find('\n') != std::string::npos) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    error = "Xvfb did not start (is the xvfb package installed?)";
    return false;
  }
  pid_ = pid;
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
  return true;
}

}  // namespace dashra
