#pragma once
// Opens web pages in the system browser: the store page of the rate box and the privacy policy.
// Only http and https addresses are opened; anything else is refused with a log line. The page is
// handed to a helper program ("xdg-open" unless the settings name another) as its one argument,
// started directly with no shell in between, so no character of the address is ever interpreted.
// The helper runs on its own; the game never waits for it.

#include <sys/types.h>
#include <string>
#include <vector>

namespace dashra {

class Browser {
 public:
  explicit Browser(std::string command = "xdg-open") : command_(std::move(command)) {}
  ~Browser();
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // Whether an address is one the browser may open: "http://" or "https://" (in any case) and a
  // host, with no spaces or control characters.
  static bool IsWebAddress(const std::string& address);
  // Starts the helper on the address; false (logged) when the address is refused or the helper
  // cannot be started.
  bool Open(const std::string& address);

 private:
  // Collects helpers that have finished, so none is left behind as a zombie.
  void Reap();

  std::string command_;
  std::vector<pid_t> running_;
};

}  // namespace dashra
