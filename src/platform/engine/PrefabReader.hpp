#pragma once
// Reads the fields of one component (or node) from content JSON. Every problem is recorded as
// "<file>: <entry>: field '<name>': <what is wrong>"; fields the reader was not asked for are
// reported as unknown by Finish(). Values that fail keep their defaults.
//
// Numbers must be finite and, unless a field gives its own range, within ±maxMagnitude: content
// places nothing further out (world units, reference pixels, seconds), and far-off values would
// overflow what is computed from them.

#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.hpp"

namespace dashra {

class Node;
class AssetLibrary;

class PrefabReader {
 public:
  using Json = nlohmann::json;
  PrefabReader(const Json& object, std::string file, std::string entry, std::vector<std::string>& errors,
               const AssetLibrary* assets = nullptr);

  static constexpr float maxMagnitude = 10000;

  bool Has(const char* name) const { return object_.is_object() && object_.contains(name); }
  void Field(const char* name, float& out, float min = -maxMagnitude, float max = maxMagnitude);
  void Field(const char* name, int& out, int min = std::numeric_limits<int>::min(),
             int max = std::numeric_limits<int>::max());
  void Field(const char* name, bool& out);
  void Field(const char* name, std::string& out);
  void Field(const char* name, Vector2& out);
  void Field(const char* name, Vector3& out);
  // A range [low, high] of two numbers within [min, max], low not above high.
  void RangeField(const char* name, Vector2& out, float min = -maxMagnitude, float max = maxMagnitude);
  // Two fields read separately that bound a range: reports the upper one when it lies below the lower.
  void Ordered(const char* lowName, float low, const char* highName, float high);
  void Field(const char* name, Color& out);
  void Field(const char* name, std::vector<std::string>& out);
  void Field(const char* name, std::vector<float>& out);
  template <class E>
  void EnumField(const char* name, E& out, std::initializer_list<std::pair<const char*, E>> names) {
    if (!Take(name)) return;
    const Json& v = object_[name];
    if (v.is_string())
      for (auto& [text, value] : names)
        if (v.get<std::string>() == text) {
          out = value;
          return;
        }
    std::string allowed;
    for (auto& [text, value] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(text);
    Error(name, "expected one of: " + allowed);
  }
  // A reference to a node of the same template, by path from the template's root ("Body/Head").
  // Resolved once the whole tree is built.
  void NodeRef(const char* name, Node*& out);
  // Raw JSON of a field for readers with their own structure; marks it as read.
  const Json* Raw(const char* name);
  // Whether `v` is a finite number within ±maxMagnitude (then in `out`), or a list of `n` of them.
  // For readers with their own structure (key frames, attachment records).
  static bool Number(const Json& v, float& out);
  static bool Numbers(const Json& v, size_t n, float* out);

  void Error(const char* field, const std::string& what);
  void Finish();
  const AssetLibrary* Assets() const { return assets_; }
  const std::string& File() const { return file_; }
  const std::string& Entry() const { return entry_; }

  struct PendingRef {
    Node** slot;
    std::string path;
    std::string field;
  };
  std::vector<PendingRef>& PendingRefs() { return pendingRefs_; }

 private:
  bool Take(const char* name);
  const Json& object_;
  std::string file_, entry_;
  std::vector<std::string>& errors_;
  const AssetLibrary* assets_;
  std::vector<std::string> taken_;
  std::vector<PendingRef> pendingRefs_;
};

}  // namespace dashra
