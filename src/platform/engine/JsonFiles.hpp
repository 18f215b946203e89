#pragma once
// Reading content files: the JSON files of a folder and one JSON document, with problems as lines
// that name the file (and, for a syntax error, its line and column).

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dashra::JsonFiles {

// The *.json files of a folder, in name order (so loading never depends on the disk's order).
// False, with one line in `errors`, when the folder cannot be read.
bool InFolder(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& errors);
// The document of a file; nullopt, with one line in `errors`, when it is not a readable file (a
// folder in its place included) or not valid JSON. Comments (// and /* */) are allowed.
std::optional<nlohmann::json> Read(const std::string& path, std::vector<std::string>& errors);
// The document of a text; `label` names it in the message.
std::optional<nlohmann::json> Parse(const std::string& text, const std::string& label,
                                    std::vector<std::string>& errors);
// The text under `key` of an object; empty when the value is not an object, has no such key or
// holds something other than a text. For names and labels read before a field's own checks.
std::string TextField(const nlohmann::json& object, const char* key);

}  // namespace dashra::JsonFiles
