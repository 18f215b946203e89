#pragma once
// Reading JSON from outside the program (content files, the settings file, recordings): the JSON
// files of a folder and one bounded document, with problems as lines that name the file and the
// place ("line 3, column 14: ...").

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace dashra::JsonFiles {

// Deeper than any document the game reads (its layouts nest about 20 levels), shallow enough that
// the loaders' recursive walks and the library's recursive copies stay far from the stack's end.
constexpr std::size_t maxDepth = 128;
// Larger than any content file by far; keeps a wrong path from being read whole.
constexpr std::size_t maxFileBytes = std::size_t{64} << 20;

enum class Comments { refused, allowed };

// The document of a text; nullopt, with "line L, column C: what" in error, when the text is not
// JSON, holds a number no double can hold, or nests arrays and objects deeper than maxDepth.
// Never throws.
std::optional<nlohmann::json> Parse(std::string_view text, std::string& error,
                                    Comments comments = Comments::refused);

// The *.json files of a folder, in name order (so loading never depends on the disk's order).
// False, with one line in `errors`, when the folder cannot be read.
bool InFolder(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& errors);
// The document of a content file (comments allowed); nullopt, with one line in `errors`, when it
// cannot be read (missing, not a regular file, larger than maxFileBytes) or parsed.
std::optional<nlohmann::json> Read(const std::string& path, std::vector<std::string>& errors);
// The text under `key` of an object; empty when the value is not an object, has no such key or
// holds something other than a text. For names and labels read before a field's own checks.
std::string TextField(const nlohmann::json& object, const char* key);

}  // namespace dashra::JsonFiles
