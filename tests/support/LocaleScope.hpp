#pragma once
// The system language for one test: LANG set, the variables that would override it cleared, and
// LANG cleared again when the scope ends. The game reads it when it starts.

#include <stdlib.h>

namespace dashra::testing {

class LocaleScope {
 public:
  explicit LocaleScope(const char* lang) {
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", lang, 1);
  }
  ~LocaleScope() { unsetenv("LANG"); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
};

}  // namespace dashra::testing
