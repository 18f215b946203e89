#pragma once
// The key-value preferences store behind the player profile: text and integer entries by key.
// Writes are buffered until Save(), which commits all of them at once (all or nothing) and
// durably: once Save() has returned true, the values survive the process being killed. Reads and
// writes work on the buffer alike for every store; each kind of store commits in its own way.

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/services/PreferencesBuffer.hpp"

namespace dashra {

class PreferencesStore {
 public:
  using Value = PreferencesBuffer::Value;

  virtual ~PreferencesStore() = default;
  bool HasKey(const std::string& key) const { return buffer_.Find(key) != nullptr; }
  // nullopt when the key is missing or holds the other type.
  std::optional<std::string> GetString(const std::string& key) const;
  std::optional<int> GetInt(const std::string& key) const;
  void SetString(const std::string& key, const std::string& value) { buffer_.Set(key, value); }
  void SetInt(const std::string& key, int value) { buffer_.Set(key, value); }
  void DeleteKey(const std::string& key) { buffer_.Delete(key); }
  void DeleteAll() { buffer_.DeleteAll(); }
  // Commits the buffered changes; false (with a logged reason) when the commit failed, in which
  // case the changes stay buffered for the next Save().
  virtual bool Save() = 0;
  // Every entry as readers see it now (committed or not), by key.
  std::map<std::string, Value> Entries() const { return buffer_.Values(); }
  // True while some change has not been committed by Save().
  bool HasUnsavedChanges() const { return buffer_.HasChanges(); }

 protected:
  PreferencesBuffer buffer_;
};

}  // namespace dashra
