#pragma once
// The resume countdown after a pause: an animated number counts 3, 2, 1 in real time while the
// game stands still, then play resumes.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;
class Text;

class MessageTimeCount : public ComponentOf<MessageTimeCount> {
 public:
  int numberBegin = 3;
  Vector3 pointShow{0, -35, 0};   // where the number goes, relative to the box
  Node* effectTimeShow = nullptr;  // template of the animated number (carries UpdateCountTime)
  Text* textStartIn = nullptr;

  void StartCount();
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace dashra
