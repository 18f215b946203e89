#pragma once
// Puts a copy of a shared looks object (objectCheck, a template named by content) under its own
// node when it starts: one board-looks record list serves every board-shaped object of the world.
// The template is found through findTemplate, installed by the program when the scene is built;
// with no such template nothing is added and the object keeps its own looks.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"

namespace dashra {

class AddChangeMesh : public ComponentOf<AddChangeMesh> {
 public:
  static inline std::function<Node*(const std::string& name)> findTemplate;

  std::string nameObjectCheck;  // the template's name, as content gives it
  Node* objectCheck = nullptr;  // resolved on start (or set by code)

  void Start() override;
};

}  // namespace dashra
