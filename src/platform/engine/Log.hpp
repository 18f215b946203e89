#pragma once
// One-line log messages on standard error, prefixed by their origin.

#include <string_view>

namespace dashra {

void LogInfo(std::string_view origin, std::string_view message);
void LogError(std::string_view origin, std::string_view message);
// Tests silence the log to keep their output readable.
void SetLogQuiet(bool quiet);

}  // namespace dashra
