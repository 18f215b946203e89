/*
 * Puts the countdown on screen: StartCount labels the box, clones the number template under it and
 * gives the clone its owner and first number before Show starts it.
 */
#include "core/MessageTimeCount.hpp"

#include "core/Modules.hpp"
#include "core/UpdateCountTime.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

void MessageTimeCount::RemapReferences(const CloneMap& map) {
  effectTimeShow = map.Remap(effectTimeShow);
  textStartIn = map.Remap(textStartIn);
}

void MessageTimeCount::StartCount() {
  AllLanguages::Show(textStartIn, "playStartIn");
  if (!effectTimeShow) return;
  // Each call makes its own copy, leaving the template for the next pause.
  Node* number = GetScene().Instantiate(*effectTimeShow, &GetNode());
  number->localPosition = pointShow;
  number->SetActive(true);
  if (UpdateCountTime* count = number->GetComponent<UpdateCountTime>()) {
    count->parentMe = &GetNode();
    count->timeBegin = numberBegin;
    count->Show();
  }
}

}  // namespace dashra
