/*
 * Counts down by one on each "UpdateValueCount" event, shows the number on a child Text, and at
 * zero sets the time scale to 1, hides the box and destroys its own node.
 */
#include "core/UpdateCountTime.hpp"

#include "platform/engine/Animator.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

void UpdateCountTime::Awake() {
  if (Animator* a = GetNode().GetComponent<Animator>())
    a->AddEventListener([this](const std::string& event, const std::string&) {
      if (event == "UpdateValueCount") UpdateValueCount();
    });
}

void UpdateCountTime::Show() {
  Text* label = GetNode().GetComponentInChildren<Text>();
  if (label) label->text = std::to_string(timeBegin);
}

void UpdateCountTime::UpdateValueCount() {
  timeBegin -= 1;
  // Runs before the zero test, so starting from 3 the label reads 2, 1, then 0.
  Show();
  if (timeBegin > 0) return;
  Time::timeScale = 1;
  if (parentMe) parentMe->SetActive(false);
  Destroy(&GetNode());
}

}  // namespace dashra
