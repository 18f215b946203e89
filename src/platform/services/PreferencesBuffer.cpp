#include "platform/services/PreferencesBuffer.hpp"

namespace dashra {

void PreferencesBuffer::Reset(std::map<std::string, Value> committed) {
  values_ = std::move(committed);
  changes_.clear();
  clearFirst_ = false;
}

const PreferencesBuffer::Value* PreferencesBuffer::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PreferencesBuffer::Set(const std::string& key, Value value) {
  values_[key] = value;
  changes_[key] = std::move(value);
}

void PreferencesBuffer::Delete(const std::string& key) {
  values_.erase(key);
  // After a pending DeleteAll the key is already gone from the file's point of view, but a
  // redundant delete costs nothing and keeps this simple.
  changes_[key] = std::nullopt;
}

void PreferencesBuffer::DeleteAll() {
  values_.clear();
  changes_.clear();
  clearFirst_ = true;
}

void PreferencesBuffer::MarkCommitted() {
  changes_.clear();
  clearFirst_ = false;
}

}  // namespace dashra
