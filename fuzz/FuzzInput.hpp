#pragma once
// What every fuzz target needs: the input as a file the game's loaders open by name (an in-memory
// file, rewritten for each input), the input as a folder of files (for the loaders that read a
// whole folder), and a quiet log (the loaders report every refusal, which would only slow the
// fuzzer down).

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Log.hpp"

namespace dashra::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input as /proc/self/fd/N.
class InputFile {
 public:
  InputFile()
      : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    if (fd_ < 0) std::abort();
    SetLogQuiet(true);
  }
  const std::string& Write(std::string_view bytes) {
    if (::ftruncate(fd_, 0) != 0) std::abort();
    for (std::size_t done = 0; done < bytes.size();) {
      ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
    return path_;
  }

 private:
  int fd_;
  std::string path_;
};

// The input as a folder: a line "--- NAME" starts the file NAME (letters, digits, '_', '-', '.'
// and '/', no "..", below the folder), up to the next such line. The folder is emptied first;
// text before the first name is ignored.
class InputFolder {
 public:
  InputFolder() {
    char pattern[] = "/dev/shm/dashra-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    path_ = made;
    SetLogQuiet(true);
  }
  ~InputFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Write(std::string_view bytes) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored))
      std::filesystem::remove_all(entry.path(), ignored);
    std::size_t at = bytes.rfind("--- ", 0) == 0 ? 0 : bytes.find("\n--- ");
    while (at != std::string_view::npos) {
      const std::size_t nameStart = at + (bytes[at] == '\n' ? 5 : 4);
      const std::size_t nameEnd = std::min(bytes.find('\n', nameStart), bytes.size());
      const std::size_t next =
          nameEnd == bytes.size() ? std::string_view::npos : bytes.find("\n--- ", nameEnd);
      const std::string_view content =
          nameEnd == bytes.size()
              ? std::string_view()
              : bytes.substr(nameEnd + 1,
                             next == std::string_view::npos ? std::string_view::npos : next - nameEnd - 1);
      const std::string name(bytes.substr(nameStart, nameEnd - nameStart));
      if (Acceptable(name)) {
        const std::filesystem::path file = path_ + "/" + name;
        std::filesystem::create_directories(file.parent_path(), ignored);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
          if (::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
            std::abort();
          ::close(fd);
        }
      }
      at = next;
    }
    return path_;
  }

 private:
  static bool Acceptable(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '/' || name.find("..") != std::string::npos)
      return false;
    for (char c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' && c != '/')
        return false;
    return true;
  }
  std::string path_;
};

}  // namespace dashra::fuzz
