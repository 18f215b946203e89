#pragma once
// A form body as the game sends one to the score server.

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace dashra::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte but letters, digits and "-._~", as form bodies are sent.
inline std::string FormBody(const Fields& fields) {
  std::string body;
  auto encode = [&](const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
        body.push_back(static_cast<char>(c));
      } else {
        body += '%';
        body += hex[c >> 4];
        body += hex[c & 15];
      }
    }
  };
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    encode(name);
    body += '=';
    encode(value);
  }
  return body;
}

}  // namespace dashra::testing
