/*
 * Takes the profile's lock by opening the lock file and calling flock without waiting, and turns
 * each failure into an outcome with a message. A ProfileLock whose fd_ is -1 owns nothing; moving
 * hands the descriptor over, so just one object closes it.
 */
#include "platform/services/ProfileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/services/FileUtil.hpp"

namespace dashra {

ProfileLock ProfileLock::Acquire(const ProfilePaths& paths, Outcome& outcome, std::string& message) {
  const std::string file = paths.LockFile();
  std::string error;
  if (!EnsureDirectory(paths.Folder(), &error)) {
    outcome = Outcome::unavailable;
    message = "cannot lock the profile '" + paths.Profile() + "': " + error;
    return ProfileLock(-1);
  }
  // Read-only is enough for flock, so a lock file of another user still locks.
  int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    outcome = Outcome::unavailable;
    message =
        "cannot lock the profile '" + paths.Profile() + "' (" + file + ": " + std::strerror(errno) + ")";
    return ProfileLock(-1);
  }
  int rc;
  // Only an interruption by a signal is retried. LOCK_NB makes a lock held elsewhere fail at once
  // with EWOULDBLOCK instead of stalling the launch.
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    // Saved before close(), which may overwrite errno.
    const int failure = errno;
    ::close(fd);
    outcome = failure == EWOULDBLOCK ? Outcome::inUse : Outcome::unavailable;
    message = failure == EWOULDBLOCK ? "the profile '" + paths.Profile() +
                                           "' is in use by another game; close it first or play another "
                                           "profile (--profile NAME)"
                                     : "cannot lock the profile '" + paths.Profile() + "' (" + file + ": " +
                                           std::strerror(failure) + ")";
    return ProfileLock(-1);
  }
  outcome = Outcome::held;
  message.clear();
  return ProfileLock(fd);
}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
  if (this != &other) {
    // Closing the descriptor held so far releases that lock before the other one is taken over.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

ProfileLock::~ProfileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace dashra
