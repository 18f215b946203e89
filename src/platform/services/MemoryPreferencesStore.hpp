#pragma once
// A preferences store kept in memory only: the same buffering and commit rules as the file store,
// for tests and as the fallback when the profile folder cannot be written. Save() always succeeds.

#include <map>
#include <memory>
#include <string>

#include "platform/services/PreferencesBuffer.hpp"
#include "platform/services/PreferencesStore.hpp"

namespace dashra {

class MemoryPreferencesStore : public PreferencesStore {
 public:
  MemoryPreferencesStore() = default;

  bool HasKey(const std::string& key) const override;
  std::optional<std::string> GetString(const std::string& key) const override;
  std::optional<int> GetInt(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  bool Save() override;
  std::map<std::string, Value> Entries() const override { return buffer_.Values(); }

  // Number of Save() calls so far (tests check that writers commit).
  int SaveCount() const { return saveCount_; }
  // True while some change has not been committed by Save().
  bool HasUnsavedChanges() const { return buffer_.HasChanges(); }
  // A new store holding only what has been committed: what the next launch would read.
  std::unique_ptr<MemoryPreferencesStore> Relaunched() const;

 private:
  PreferencesBuffer buffer_;
  std::map<std::string, PreferencesBuffer::Value> committed_;
  int saveCount_ = 0;
};

}  // namespace dashra
