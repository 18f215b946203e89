/*
 * Find reads the running program's own path from the system and FindFrom tries the folders around
 * it in order.
 */
#include "app/ContentFolder.hpp"

#include <filesystem>
#include <system_error>

#ifndef DASHRA_CONTENT_FROM_PROGRAM
#define DASHRA_CONTENT_FROM_PROGRAM "../share/dashra/content"
#endif

namespace dashra {

std::string ContentFolder::Find() {
  std::error_code error;
  // The real file, through any link the program was started by.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read the path is empty, and the candidates become relative to the
  // working directory, the first being plain "content".
  return FindFrom(error ? std::string() : program.string());
}

std::string ContentFolder::FindFrom(const std::string& programPath) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(programPath).parent_path();
  // Tidies the text only, without following links: /opt/bin with the default above gives
  // /opt/share/dashra/content.
  const fs::path installed = (folder / DASHRA_CONTENT_FROM_PROGRAM).lexically_normal();
  for (const fs::path& candidate :
       {folder / "content", installed, (folder / ".." / "content").lexically_normal()}) {
    // With an error code, a folder that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    if (fs::is_directory(candidate, error)) return candidate.string();
  }
  return installed.string();
}

}  // namespace dashra
