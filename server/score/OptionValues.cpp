#include "OptionValues.hpp"

#include <cstdio>
#include <cstdlib>

#include "TextChecks.hpp"

namespace dashra::score {

std::optional<std::string> ParseListen(const std::string& value, std::string& host, int& port) {
  const std::size_t colon = value.rfind(':');
  std::string named = colon == std::string::npos ? "" : value.substr(0, colon);
  if (named.size() >= 2 && named.front() == '[' && named.back() == ']')
    named = named.substr(1, named.size() - 2);
  const auto digits =
      colon == std::string::npos ? std::nullopt : ParseDigits(value.substr(colon + 1), 5, 65535);
  if (named.empty() || !digits)
    return "--listen: \"" + value + "\" is not HOST:PORT with a port from 0 to 65535";
  host = named;
  port = static_cast<int>(*digits);
  return std::nullopt;
}

std::optional<std::string> ParseNumber(const std::string& name, const std::string& text, double least,
                                       double most, double& value) {
  char* end = nullptr;
  const double parsed = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(parsed >= least && parsed <= most)) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", least, most);
    return name + ": \"" + text + "\" is not a number from " + range;
  }
  value = parsed;
  return std::nullopt;
}

}  // namespace dashra::score
