#include "platform/engine/JsonFiles.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace dashra::JsonFiles {

namespace {

// The library's document builder, keeping the first syntax error instead of throwing it.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
 public:
  explicit DocumentBuilder(nlohmann::json& document) : json_sax_dom_parser(document, false) {}
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    message = error.what();
    return false;
  }
  std::string message;
};

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." becomes
// "line 3, column 5: not valid JSON (syntax error ...)".
std::string Located(const std::string& message) {
  size_t line = message.find("line ");
  size_t reason = line == std::string::npos ? std::string::npos : message.find(": ", line);
  if (reason == std::string::npos) return "not valid JSON (" + message + ")";
  return message.substr(line, reason - line) + ": not valid JSON (" + message.substr(reason + 2) + ")";
}

}  // namespace

bool InFolder(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& errors) {
  files.clear();
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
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
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) {
    errors.push_back(path + ": is a folder, not a file");
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    errors.push_back(path + (std::filesystem::exists(status) ? ": cannot be read (not a regular file)"
                                                             : ": cannot be read"));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    text.append(buffer, static_cast<size_t>(in.gcount()));
  if (in.bad() || !in.eof()) {
    errors.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  return Parse(text, path, errors);
}

std::optional<nlohmann::json> Parse(const std::string& text, const std::string& label,
                                    std::vector<std::string>& errors) {
  nlohmann::json document;
  DocumentBuilder builder(document);
  if (!nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true)) {
    errors.push_back(label + ": " + Located(builder.message));
    return std::nullopt;
  }
  return document;
}

std::string TextField(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace dashra::JsonFiles
