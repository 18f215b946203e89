#include "core/MessagePauseGame.hpp"

#include "core/MessageBox.hpp"
#include "core/MessageTimeCount.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

void MessagePauseGame::RemapReferences(const CloneMap& map) {
  mesCountTime = map.Remap(mesCountTime);
  textTitle = map.Remap(textTitle);
  textButHome = map.Remap(textButHome);
  textButUpVideo = map.Remap(textButUpVideo);
}

void MessagePauseGame::UpdateLanguages() {
  AllLanguages::Show(textTitle, "playSetting");
  AllLanguages::Show(textButHome, "playGoHome");
  AllLanguages::Show(textButUpVideo, "menuUpVideo");
}

void MessagePauseGame::ButtonCloseClick() {
  MessageBox::Close(&GetNode());
  if (mesCountTime) {
    mesCountTime->SetActive(true);
    if (MessageTimeCount* count = mesCountTime->GetComponent<MessageTimeCount>()) count->StartCount();
  } else {
    Time::timeScale = 1;  // no countdown in this layout: resume at once
  }
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessagePauseGame::ButtonHomeClick() {
  Time::timeScale = 1;
  Modules::SettleRunLeft();
  // Closing, the box still covers the menu that comes up: a second tap on Home lands on it.
  MessageBox::Close(&GetNode());
  Modules::autoTapPlay = false;
  if (Modules::hooks.resetMainPage) Modules::hooks.resetMainPage();
}

}  // namespace dashra
