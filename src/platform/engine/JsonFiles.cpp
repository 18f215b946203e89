/*
 * Turns JSON text and files into parsed documents and reports parse problems as text lines instead
 * of exceptions. Read loads a file's bytes up to the size limit and hands them to Parse, which has
 * CheckBounds scan the text before the library's parser sees it. Parse's message holds the place
 * and the reason; Read puts the path in front. InFolder lists paths without opening them, ready to
 * be passed to Read one by one. No state is kept between calls.
 */
#include "platform/engine/JsonFiles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace dashra::JsonFiles {

namespace {

// "line L, column C" of a byte of the text, both counted from 1 (columns in bytes).
std::string Place(std::string_view text, std::size_t index) {
  index = std::min(index, text.size());
  std::string_view before = text.substr(0, index);
  const std::size_t lines = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = lines == 0 ? 0 : before.rfind('\n') + 1;
  return "line " + std::to_string(lines + 1) + ", column " + std::to_string(index - lineStart + 1);
}

// The library's message without its own prefix ("[json.exception.parse_error.101] parse error at
// line 1, column 2: "), which Place replaces.
std::string Reason(const std::string& message) {
  // Cuts in two steps: first the bracketed id, then, for parse errors alone, everything up to the
  // next ": ". Other exceptions lose just the id, and a message without these marks comes back
  // whole.
  std::size_t start = message.find("] ");
  start = start == std::string::npos ? 0 : start + 2;
  if (message.compare(start, 11, "parse error") == 0) {
    std::size_t colon = message.find(": ", start);
    if (colon != std::string::npos) start = colon + 2;
  }
  return message.substr(start);
}

// What the parser itself does not bound: nesting (the parser keeps its own stack, but every
// recursive walk of the document does not) and numbers too large for a double (which the parser
// reports without a place). Strings and comments are skipped, so brackets in them do not count.
bool CheckBounds(std::string_view text, Comments comments, std::string& error) {
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // A backslash skips the character after it, so an escaped quote does not end the string. An
      // unclosed string runs to the end of the text and is left for the parser to report.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (comments == Comments::allowed && c == '/' && text.substr(i, 2) == "//") {
      i = std::min(text.find('\n', i), text.size());
    } else if (comments == Comments::allowed && c == '/' && text.substr(i, 2) == "/*") {
      // Leaves i on the closing slash, which the loop's ++i then passes. Without an end mark, i
      // lands beyond the text and the scan stops.
      i = std::min(text.find("*/", i + 2), text.size()) + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) {
        error =
            Place(text, i) + ": arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      // A surplus closing bracket must not wrap the unsigned depth; the parser reports it later.
      if (depth > 0) --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      // Takes the longest run of number characters without checking its grammar, which is the
      // parser's work. For 1e400 strtod gives infinity, so the number is refused here with its
      // place.
      const std::size_t end = std::min(text.find_first_not_of("0123456789+-.eE", i), text.size());
      const std::string number(text.substr(i, end - i));
      if (std::isinf(std::strtod(number.c_str(), nullptr))) {
        error = Place(text, i) + ": the number " + number.substr(0, 40) + (number.size() > 40 ? "..." : "") +
                " is too large";
        return false;
      }
      // Stays on the last character of the number, so the loop's ++i reaches the character after
      // it and a closing bracket there is still counted.
      i = end - 1;
    }
  }
  return true;
}

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string& error, Comments comments) {
  if (!CheckBounds(text, comments, error)) return std::nullopt;
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, comments == Comments::allowed);
  } catch (const nlohmann::json::parse_error& e) {
    // byte counts the characters read, the offending one included.
    error = Place(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + Reason(e.what());
  } catch (const nlohmann::json::exception& e) {
    error = Reason(e.what());
  }
  return std::nullopt;
}

bool InFolder(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& errors) {
  files.clear();
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json" && it->is_regular_file()) files.push_back(it->path().string());
  // A failure may come halfway through the folder, so the partial list is dropped rather than
  // returned as if complete.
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
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Catches folders and devices before they are opened. A missing path passes this test and fails
  // at the open below.
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    errors.push_back(path + ": not a regular file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  // The last read usually fills less than the buffer and fails, yet gcount still holds its bytes.
  // The loop stops once the limit is passed, so at most one buffer more than the limit is held in
  // memory.
  while (text.size() <= maxFileBytes && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    errors.push_back(path + ": cannot be read");
    return std::nullopt;
  }
  if (text.size() > maxFileBytes) {
    errors.push_back(path + ": larger than " + std::to_string(maxFileBytes >> 20) + " MiB");
    return std::nullopt;
  }
  std::string error;
  std::optional<nlohmann::json> document = Parse(text, error, Comments::allowed);
  if (!document) errors.push_back(path + ": " + error);
  return document;
}

std::string TextField(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace dashra::JsonFiles
