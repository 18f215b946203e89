/*
 * Hands web addresses and folders to a helper process after checking them. Open and OpenFolder
 * differ in their check and their refusal text; both pass the verdict to Start, which logs a
 * refusal or spawns the helper and remembers its process id. Finished helpers are collected at the
 * next Start and on destruction, without blocking.
 */
#include "platform/services/Browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/engine/Log.hpp"

// POSIX leaves this declaration to the program; posix_spawnp gets it so that the helper inherits
// the game's environment.
extern char** environ;

namespace dashra {

namespace {

// The prefix must be in lower case, since only the text's characters are lowered.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The address as one log line can show it: control characters become '?'.
std::string Printable(std::string text) {
  // The unsigned cast keeps bytes from 0x80 up, and so UTF-8 letters, from counting as negative
  // and being replaced.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  return text;
}

}  // namespace

Browser::~Browser() {
  Reap();
}

bool Browser::IsWebAddress(const std::string& address) {
  size_t rest = 0;
  if (StartsWithNoCase(address, "http://"))
    rest = 7;
  else if (StartsWithNoCase(address, "https://"))
    rest = 8;
  else
    return false;
  // A host must follow the scheme.
  if (rest >= address.size() || address[rest] == '/') return false;
  return std::none_of(address.begin(), address.end(),
                      [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

bool Browser::Open(const std::string& address) {
  return Start(IsWebAddress(address), address, "only http and https addresses are opened");
}

bool Browser::IsLocalFolder(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  if (std::any_of(path.begin(), path.end(),
                  [](char c) { return static_cast<unsigned char>(c) < ' ' || c == 0x7f; }))
    return false;
  // With an error code the call does not throw; a missing or unreadable path simply yields false.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool Browser::OpenFolder(const std::string& path) {
  return Start(IsLocalFolder(path), path, "not an existing folder named from the root");
}

bool Browser::Start(bool allowed, const std::string& argument, const char* refusal) {
  Reap();
  if (!allowed) {
    LogError("browser", "refused to open '" + Printable(argument) + "': " + refusal);
    return false;
  }
  // The argument array takes mutable char pointers, so both strings are copied.
  std::string program = command_;
  std::string page = argument;
  char* argv[] = {program.data(), page.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value, not errno. Zero means the process started, not that the
  // page was shown.
  if (int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    LogError("browser", "could not start '" + command_ + "': " + std::strerror(error));
    return false;
  }
  running_.push_back(pid);
  LogInfo("browser", "opening " + argument);
  return true;
}

void Browser::Reap() {
  // With WNOHANG, waitpid returns 0 while the helper still runs, which keeps it listed. Its id
  // (finished) or -1 (nothing to wait for) removes it.
  std::erase_if(running_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace dashra
