#pragma once
// Opens web pages in the system browser: the store page of the rate box and the privacy policy;
// and the game's own folders (the recorded videos) in the file manager. Only http and https
// addresses and existing local folders named by an absolute path are opened; anything else is
// refused with a log line. The page or folder is handed to a helper program ("xdg-open" unless
// the settings name another) as its one argument, started directly with no shell in between, so
// no character of it is ever interpreted. The helper runs on its own; the game never waits for it.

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
  // Whether a folder is one the browser may open: an absolute path (so never taken for an option)
  // of an existing folder, with no control characters.
  static bool IsLocalFolder(const std::string& path);
  // Starts the helper on the folder; false (logged) when it is refused or cannot be started.
  bool OpenFolder(const std::string& path);

 private:
  // The helper on the argument when it is allowed; otherwise the refusal is logged.
  bool Start(bool allowed, const std::string& argument, const char* refusal);
  // Collects helpers that have finished, so none is left behind as a zombie.
  void Reap();

  std::string command_;
  std::vector<pid_t> running_;
};

}  // namespace dashra
