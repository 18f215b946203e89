#pragma once
// The option values both servers' command lines read alike: where to listen and bounded numbers.
// Each gives the error line to show, or nothing when the value was taken.

#include <optional>
#include <string>

namespace dashra::score {

// "HOST:PORT" with a port from 0 to 65535 (a bracketed IPv6 host loses its brackets).
std::optional<std::string> ParseListen(const std::string& value, std::string& host, int& port);

// A decimal number from `least` to `most` for the option `name`; `value` is kept otherwise.
std::optional<std::string> ParseNumber(const std::string& name, const std::string& text, double least,
                                       double most, double& value);

}  // namespace dashra::score
