#pragma once
// Helpers for the services tests: a throw-away folder on the real file system, file bytes, and
// the log lines an action writes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.hpp"

namespace dashra::testing {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/dashra-services-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) path_ = buffer.data();
    EXPECT_FALSE(path_.empty()) << "cannot create a temporary folder";
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

// The log lines written while action runs (the test binary keeps the log quiet otherwise).
inline std::vector<std::string> LogLinesOf(const std::function<void()>& action) {
  SetLogQuiet(false);
  ::testing::internal::CaptureStderr();
  action();
  std::string captured = ::testing::internal::GetCapturedStderr();
  SetLogQuiet(std::getenv("DASHRA_TEST_LOG") == nullptr);
  std::vector<std::string> lines;
  std::stringstream stream(captured);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A real program standing in for the system browser: it appends its arguments, one per line, to
// the file `record`. Returns the program's path.
inline std::string RecordingBrowser(const TempFolder& folder, const std::string& record) {
  const std::string program = folder / "record-browser";
  WriteBytes(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" + record + "'\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program;
}

// The file's bytes once it has at least `size` of them; what it has after `seconds` otherwise.
inline std::string ReadWhenWritten(const std::string& path, size_t size, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string bytes = ReadBytes(path);
  while (bytes.size() < size && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bytes = ReadBytes(path);
  }
  return bytes;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace dashra::testing
