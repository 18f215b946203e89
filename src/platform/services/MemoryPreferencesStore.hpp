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

  bool Save() override;

  // Number of Save() calls so far (tests check that writers commit).
  int SaveCount() const { return saveCount_; }
  // A new store holding only what has been committed: what the next launch would read.
  std::unique_ptr<MemoryPreferencesStore> Relaunched() const;

 private:
  std::map<std::string, PreferencesBuffer::Value> committed_;
  int saveCount_ = 0;
};

}  // namespace dashra
