#pragma once
// The key-value preferences store behind the player profile: text and integer entries by key.
// Writes are buffered until Save(), which commits all of them at once (all or nothing) and
// durably: once Save() has returned true, the values survive the process being killed.

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace dashra {

class PreferencesStore {
 public:
  using Value = std::variant<std::string, int>;

  virtual ~PreferencesStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  // nullopt when the key is missing or holds the other type.
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  virtual std::optional<int> GetInt(const std::string& key) const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Commits the buffered changes; false (with a logged reason) when the commit failed, in which
  // case the changes stay buffered for the next Save().
  virtual bool Save() = 0;
  // Every entry as readers see it now (committed or not), by key.
  virtual std::map<std::string, Value> Entries() const = 0;
};

}  // namespace dashra
