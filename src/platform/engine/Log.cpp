/*
 * Writes info and error lines to standard error unless the shared quiet flag is set, which
 * silences both kinds.
 */
#include "platform/engine/Log.hpp"

#include <cstdio>

namespace dashra {

namespace {
bool quietLog = false;
}

void SetLogQuiet(bool quiet) {
  quietLog = quiet;
}

void LogInfo(std::string_view origin, std::string_view message) {
  if (quietLog) return;
  // A string_view need not end in a null character, so each length is passed along with its
  // pointer.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(origin.size()), origin.data(),
               static_cast<int>(message.size()), message.data());
}

void LogError(std::string_view origin, std::string_view message) {
  if (quietLog) return;
  std::fprintf(stderr, "[%.*s] error: %.*s\n", static_cast<int>(origin.size()), origin.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace dashra
