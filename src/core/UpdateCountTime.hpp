#pragma once
// The animated number of the resume countdown. Its animation runs in real time and reports the
// end of each cycle (animator event "UpdateValueCount"); at 0 the game resumes.

#include "platform/engine/Component.hpp"

namespace dashra {

class Node;

class UpdateCountTime : public ComponentOf<UpdateCountTime> {
 public:
  int timeBegin = 3;
  Node* parentMe = nullptr;  // the countdown box, hidden at the end

  void Awake() override;
  void Show();
  void UpdateValueCount();
  void RemapReferences(const CloneMap& map) override { parentMe = map.Remap(parentMe); }
};

}  // namespace dashra
