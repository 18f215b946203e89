/*
 * Commits by copying the buffer's whole current map instead of replaying its pending changes, so a
 * relaunched store starts from exactly the last saved state.
 */
#include "platform/services/MemoryPreferencesStore.hpp"

namespace dashra {

bool MemoryPreferencesStore::Save() {
  ++saveCount_;
  committed_ = buffer_.Values();
  buffer_.MarkCommitted();
  return true;
}

std::unique_ptr<MemoryPreferencesStore> MemoryPreferencesStore::Relaunched() const {
  auto store = std::make_unique<MemoryPreferencesStore>();
  store->buffer_.Reset(committed_);
  store->committed_ = committed_;
  return store;
}

}  // namespace dashra
