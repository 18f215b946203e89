/*
 * Puts one lookup function behind Get and GetOrEmpty. System asks the live process at each call,
 * while FromMap carries its own variables inside the function.
 */
#include "platform/services/Environment.hpp"

#include <cstdlib>

namespace dashra {

Environment Environment::System() {
  return Environment([](const std::string& name) -> std::optional<std::string> {
    // Copied at once, since a later change to the environment may invalidate the pointer.
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  });
}

Environment Environment::FromMap(std::map<std::string, std::string> variables) {
  return Environment(
      [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
      });
}

std::optional<std::string> Environment::Get(const std::string& name) const {
  // Calling an empty std::function would throw, so without a lookup each variable counts as unset.
  if (!lookup_) return std::nullopt;
  return lookup_(name);
}

std::string Environment::GetOrEmpty(const std::string& name) const {
  return Get(name).value_or(std::string());
}

}  // namespace dashra
