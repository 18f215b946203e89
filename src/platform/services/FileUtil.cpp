/*
 * Reads and writes whole files and reports failures through a result and an optional error text.
 * Writing goes through a temporary file that is flushed and then renamed over the target or moved
 * to a free name, so a reader of the path finds old or new content, not half of it. WriteUserFile
 * leaves that path only for targets that are not regular files.
 */
#include "platform/services/FileUtil.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dashra {

namespace {

std::string ErrnoText(int error) {
  return std::strerror(error);
}

// Makes a completed rename or file creation in the folder survive a power loss.
void SyncDirectory(const std::string& directory) {
  // Best effort: the rename has already happened, so a failure here is not reported.
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A single write may take only part of the data, so it continues from what was taken and retries
// after a signal. On false, errno still tells the caller why.
bool WriteAll(int fd, const std::string& content) {
  std::size_t written = 0;
  while (written < content.size()) {
    ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool PathExists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link with a missing target counts as existing.
  return ::lstat(path.c_str(), &info) == 0;
}

// Creates each missing level from the left: "/a/b" gives the prefixes "", "/a" and "/a/b", the
// empty one being skipped. Folders made before a failure stay. A null error is allowed.
bool EnsureDirectory(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "empty folder path";
    return false;
  }
  std::string partial;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    pos = next + 1;
    if (partial.empty() || partial == "." || partial == "..") continue;
    struct stat info {};
    if (::stat(partial.c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        if (error) *error = "'" + partial + "' exists and is not a folder";
        return false;
      }
      continue;
    }
    // EEXIST is accepted because another process may create the folder between the stat and this
    // call.
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
      if (error) *error = "cannot create folder '" + partial + "': " + ErrnoText(errno);
      return false;
    }
  }
  return true;
}

bool IsWritableDirectory(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  // Creating entries in a folder takes search permission as well as write permission.
  return ::access(path.c_str(), W_OK | X_OK) == 0;
}

// "a/b" gives "a", "/file" gives "/" and a bare "file" gives ".", so the result is never empty for
// these forms.
std::string ParentDirectory(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool MoveWithoutReplacing(const std::string& from, const std::string& to, std::string* error) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    SyncDirectory(ParentDirectory(to));
    return true;
  }
  // Saved at once, as later calls may change errno.
  int failure = errno;
  if (failure == EINVAL || failure == ENOSYS) {
    // File systems without no-replace renames: a hard link fails on an existing target just the
    // same, and is the classic way to claim a name exclusively.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      SyncDirectory(ParentDirectory(to));
      return true;
    }
    failure = errno;
  }
  if (error) *error = "cannot move '" + from + "' to '" + to + "': " + ErrnoText(failure);
  return false;
}

// The order carries the guarantee: write, fsync, close, rename, then sync the folder. Renaming
// before the flush could leave an empty or partial file under the final name after a power loss.
// On failure the temporary file is removed.
bool WriteFileAtomically(const std::string& path, const std::string& content, bool replace,
                         std::string* error, unsigned mode) {
  static std::atomic<unsigned> counter{0};
  // Placed beside the target, because a rename works only within one file system. The process id
  // and counter keep writers in other processes and threads apart, and O_EXCL refuses a name
  // already taken.
  const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    if (error) *error = "cannot create '" + temp + "': " + ErrnoText(errno);
    return false;
  }
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  int failure = errno;
  // close stands first in the condition so that it runs in either case; its error counts only if
  // nothing failed earlier.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    if (error) *error = "cannot write '" + temp + "': " + ErrnoText(failure);
    return false;
  }
  if (replace) {
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      failure = errno;
      ::unlink(temp.c_str());
      if (error) *error = "cannot rename '" + temp + "' to '" + path + "': " + ErrnoText(failure);
      return false;
    }
    SyncDirectory(ParentDirectory(path));
    return true;
  }
  if (!MoveWithoutReplacing(temp, path, error)) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

// Replaces regular files atomically but writes into anything else in place, so a symbolic link or
// a device such as /dev/stdout stays what it is instead of being swapped for a file.
bool WriteUserFile(const std::string& path, const std::string& content, std::string* error) {
  struct stat info {};
  const bool exists = ::lstat(path.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) {
    if (error) *error = "cannot write '" + path + "': " + ErrnoText(errno);
    return false;
  }
  if (!exists || S_ISREG(info.st_mode)) return WriteFileAtomically(path, content, true, error, 0666);
  // Without O_CREAT, a link whose target is missing is an error. O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (error) *error = "cannot write '" + path + "': " + ErrnoText(errno);
    return false;
  }
  bool ok = WriteAll(fd, content);
  int failure = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok && error) *error = "cannot write '" + path + "': " + ErrnoText(failure);
  return ok;
}

// Returns at most maxBytes and cuts longer files without an error; callers that must notice use
// ReadWholeFile.
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "cannot open '" + path + "': " + ErrnoText(errno);
    return std::nullopt;
  }
  std::string content;
  char buffer[4096];
  while (content.size() < maxBytes) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int failure = errno;
      ::close(fd);
      if (error) *error = "cannot read '" + path + "': " + ErrnoText(failure);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // Reads come in blocks of up to 4096 bytes and may overshoot: with a limit of 5000, two full
  // blocks give 8192 bytes, cut here to 5000.
  if (content.size() > maxBytes) content.resize(maxBytes);
  return content;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* error) {
  // The extra byte tells a full file from one too large: with a limit of 10, a 10-byte file
  // returns 10 and passes, while a longer one returns 11 and is refused.
  std::optional<std::string> content = ReadSmallFile(path, maxBytes + 1, error);
  if (content && content->size() > maxBytes) {
    if (error) *error = "cannot read '" + path + "': larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  return content;
}

}  // namespace dashra
