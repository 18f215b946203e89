#pragma once
// Fades and blocks a whole UI subtree.

#include "platform/engine/Component.hpp"

namespace dashra {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;    // false: buttons below do not react
  bool blocksRaycasts = true;  // false: the pointer passes through the subtree
};

}  // namespace dashra
