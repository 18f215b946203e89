#pragma once
// Read access to environment variables, injectable so tests can describe any machine
// (locale, XDG folders, HOME) without touching the real process environment.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace dashra {

class Environment {
 public:
  using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

  explicit Environment(Lookup lookup) : lookup_(std::move(lookup)) {}

  // The process environment (getenv).
  static Environment System();
  // A fixed set of variables; every other name is unset.
  static Environment FromMap(std::map<std::string, std::string> variables);

  // nullopt when the variable is unset.
  std::optional<std::string> Get(const std::string& name) const;
  // The value, or "" when unset; unset and empty are the same to the callers that use this.
  std::string GetOrEmpty(const std::string& name) const;

 private:
  Lookup lookup_;
};

}  // namespace dashra
