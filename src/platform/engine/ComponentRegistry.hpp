#pragma once
// Maps the names used in content to what they stand for: component type names to factories that
// build and configure them, and layer names to layer numbers.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"
#include "platform/engine/PrefabReader.hpp"

namespace dashra {

class ComponentRegistry {
 public:
  struct Entry {
    std::function<std::unique_ptr<Component>(PrefabReader&)> make;
    bool forbidsRotation = false;  // its node and the node's ancestors may not be rotated
  };

  // T is default-constructed, then `read` configures it from the content fields.
  template <class T>
  void Register(const std::string& typeName, std::function<void(T&, PrefabReader&)> read,
                bool forbidsRotation = false) {
    entries_[typeName] = {[read](PrefabReader& r) {
                            auto c = std::make_unique<T>();
                            if (read) read(*c, r);
                            return std::unique_ptr<Component>(std::move(c));
                          },
                          forbidsRotation};
  }
  const Entry* Find(const std::string& typeName) const {
    auto it = entries_.find(typeName);
    return it == entries_.end() ? nullptr : &it->second;
  }

  // The engine names no layer of its own: whoever writes the content registers its names.
  void RegisterLayer(const std::string& name, int layer) { layers_[name] = layer; }
  // -1 when the name is not a registered layer.
  int FindLayer(std::string_view name) const {
    auto it = layers_.find(name);
    return it == layers_.end() ? -1 : it->second;
  }

  // The registry with every engine component type; game subsystems add theirs to it.
  static ComponentRegistry& Default();

 private:
  std::map<std::string, Entry> entries_;
  std::map<std::string, int, std::less<>> layers_;
};

// Adds the engine's own component types (UI widgets, audio, particles, animation, renderers).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace dashra
