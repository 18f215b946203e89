#pragma once
// Reading content files: the JSON files of a folder and one JSON document, with problems as lines
// that name the file.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dashra::JsonFiles {

// The *.json files of a folder, in name order (so loading never depends on the disk's order).
// False, with one line in `errors`, when the folder cannot be read.
bool InFolder(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& errors);
// The document of a file; nullopt, with one line in `errors`, when it cannot be read or parsed.
std::optional<nlohmann::json> Read(const std::string& path, std::vector<std::string>& errors);

}  // namespace dashra::JsonFiles
