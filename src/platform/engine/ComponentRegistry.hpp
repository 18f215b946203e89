#pragma once
// Maps the component type names used in content to factories that build and configure them.

#include <functional>
#include <map>
#include <memory>
#include <string>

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

  // The registry with every engine component type; game subsystems add theirs to it.
  static ComponentRegistry& Default();

 private:
  std::map<std::string, Entry> entries_;
};

// Adds the engine's own component types (UI widgets, audio, particles, animation, renderers).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace dashra
