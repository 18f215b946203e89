/*
 * Typed reads over the shared buffer: each getter checks which kind the entry holds before calling
 * std::get, which would throw on the other kind.
 */
#include "platform/services/PreferencesStore.hpp"

namespace dashra {

std::optional<std::string> PreferencesStore::GetString(const std::string& key) const {
  const Value* value = buffer_.Find(key);
  if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(*value);
}

std::optional<int> PreferencesStore::GetInt(const std::string& key) const {
  const Value* value = buffer_.Find(key);
  if (!value || !std::holds_alternative<int>(*value)) return std::nullopt;
  return std::get<int>(*value);
}

}  // namespace dashra
