#pragma once
// Small POSIX file helpers shared by the services that keep files in the profile folder.
// All of them report failure by return value with a human-readable reason; none throws.

#include <cstddef>
#include <optional>
#include <string>

namespace dashra {

// True when something (file, folder, link) exists at path.
bool PathExists(const std::string& path);
// Creates the folder and its parents when missing; false (with reason) when that fails or the
// path exists but is not a folder.
bool EnsureDirectory(const std::string& path, std::string* error);
// True when new files can be created in the folder.
bool IsWritableDirectory(const std::string& path);
// The folder part of a path ("." when there is none).
std::string ParentDirectory(const std::string& path);

// Renames from -> to, failing (instead of replacing) when to already exists.
bool MoveWithoutReplacing(const std::string& from, const std::string& to, std::string* error);
// Writes content to a temporary file beside path, flushes it to disk and renames it into place,
// so readers see either the old file or the complete new one. With replace false the rename fails
// when path exists (another process created it first). mode: of the new file, before the umask.
bool WriteFileAtomically(const std::string& path, const std::string& content, bool replace,
                         std::string* error, unsigned mode = 0600);
// Writes an output file the user named (a report, a recording): a regular file, or none yet, is
// replaced atomically as above; anything else there (a terminal, a pipe, a device such as
// /dev/stdout, a link) is written in place, so it is never replaced by a regular file.
bool WriteUserFile(const std::string& path, const std::string& content, std::string* error);
// Reads a whole file of at most maxBytes bytes (longer files are cut); nullopt with reason when it
// cannot be read (missing, a folder, no permission).
std::optional<std::string> ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string* error);
// Reads a whole file given from outside (a script, a recording): nullopt with the reason when it
// cannot be read or is longer than maxBytes, so that a wrong path (a device, a huge file) is
// refused instead of filling the memory or being cut.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* error);

}  // namespace dashra
