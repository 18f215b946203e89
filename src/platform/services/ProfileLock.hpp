#pragma once
// One process at a time per profile: each process keeps the whole profile in memory and writes its
// values over the store's, so two at once would lose each other's updates. The lock is an advisory
// lock (flock) on "profile.lock" in the profile folder, held for the life of this object; the
// system drops it when the process ends, however it ends, so a crash never leaves a profile locked.

#include <string>

#include "platform/services/ProfilePaths.hpp"

namespace dashra {

class ProfileLock {
 public:
  enum class Outcome {
    held,         // this process plays the profile
    inUse,        // another process holds it
    unavailable,  // no lock file could be made (a folder that cannot be written): nothing can be
                  // saved there either, so the profile is played without one
  };

  // Creates the profile folder when missing. `message` says what went wrong unless held.
  static ProfileLock Acquire(const ProfilePaths& paths, Outcome& outcome, std::string& message);

  ProfileLock(ProfileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  ProfileLock& operator=(ProfileLock&& other) noexcept;
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;
  ~ProfileLock();

 private:
  explicit ProfileLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace dashra
