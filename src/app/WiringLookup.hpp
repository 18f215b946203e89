#pragma once
// What the wiring of the main page (SceneWiring, RaceWiring) looks up under a node by name: a
// component of the named node, and the named button's click. A missing node or component is
// nullptr, or no listener: a layout without it leaves that part unwired.

#include <functional>
#include <string>

#include "platform/engine/Button.hpp"
#include "platform/engine/Node.hpp"

namespace dashra::wiring {

// The T of the node named `name` under `from`; nullptr when either is missing.
template <class T>
T* Get(Node* from, const std::string& name) {
  Node* node = from ? from->Find(name) : nullptr;
  return node ? node->GetComponent<T>() : nullptr;
}

// Adds `fn` to the click of the button named `name` under `from`, if there is one.
inline void OnClick(Node* from, const std::string& name, std::function<void()> fn) {
  if (Button* button = Get<Button>(from, name)) button->AddListener(std::move(fn));
}

}  // namespace dashra::wiring
