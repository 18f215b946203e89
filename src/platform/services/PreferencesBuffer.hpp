#pragma once
// The in-memory side shared by the preferences stores: the values readers see (last commit plus
// the changes made since) and the list of changes the next commit must apply.

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace dashra {

class PreferencesBuffer {
 public:
  // A key holds exactly one of the two kinds; writing the other kind replaces it.
  using Value = std::variant<std::string, int>;
  // Per key, the value to write, or nullopt to delete the key.
  using Changes = std::map<std::string, std::optional<Value>>;

  // Replaces everything with a committed state (used when a store is opened).
  void Reset(std::map<std::string, Value> committed);

  const Value* Find(const std::string& key) const;
  void Set(const std::string& key, Value value);
  void Delete(const std::string& key);
  void DeleteAll();

  bool HasChanges() const { return clearFirst_ || !changes_.empty(); }
  // The next commit first deletes every stored entry when this is true, then applies Pending().
  bool ClearFirst() const { return clearFirst_; }
  const Changes& Pending() const { return changes_; }
  // The changes are now committed.
  void MarkCommitted();

  const std::map<std::string, Value>& Values() const { return values_; }

 private:
  std::map<std::string, Value> values_;
  Changes changes_;
  bool clearFirst_ = false;
};

}  // namespace dashra
