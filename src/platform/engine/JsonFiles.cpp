#include "platform/engine/JsonFiles.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace dashra::JsonFiles {

bool InFolder(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& errors) {
  files.clear();
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file()) files.push_back(it->path().string());
  if (ec) {
    files.clear();
    errors.push_back(folder + ": cannot be read (" + ec.message() + ")");
    return false;
  }
  std::sort(files.begin(), files.end());
  return true;
}

std::optional<nlohmann::json> Read(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
  if (document.is_discarded()) {
    errors.push_back(path + ": not valid JSON");
    return std::nullopt;
  }
  return document;
}

}  // namespace dashra::JsonFiles
