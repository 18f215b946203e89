#include "platform/services/MemoryPreferencesStore.hpp"

namespace dashra {

bool MemoryPreferencesStore::HasKey(const std::string& key) const {
  return buffer_.Find(key) != nullptr;
}

std::optional<std::string> MemoryPreferencesStore::GetString(const std::string& key) const {
  const PreferencesBuffer::Value* value = buffer_.Find(key);
  if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
  return std::get<std::string>(*value);
}

std::optional<int> MemoryPreferencesStore::GetInt(const std::string& key) const {
  const PreferencesBuffer::Value* value = buffer_.Find(key);
  if (!value || !std::holds_alternative<int>(*value)) return std::nullopt;
  return std::get<int>(*value);
}

void MemoryPreferencesStore::SetString(const std::string& key, const std::string& value) {
  buffer_.Set(key, value);
}

void MemoryPreferencesStore::SetInt(const std::string& key, int value) {
  buffer_.Set(key, value);
}

void MemoryPreferencesStore::DeleteKey(const std::string& key) {
  buffer_.Delete(key);
}

void MemoryPreferencesStore::DeleteAll() {
  buffer_.DeleteAll();
}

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
