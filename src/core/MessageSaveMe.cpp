/*
 * Runs the timed continue offer, with mesShow marking it as live. StartShowMessage fills the
 * labels and restarts the step count, and FixedUpdate drains the bar. A time-out or a tap outside
 * leads to DeclineRun; the save button tries Modules::HandleReborn instead.
 */
#include "core/MessageSaveMe.hpp"

#include <algorithm>

#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {
void SetLabel(Text* label, const std::string& text) {
  if (!label) return;
  label->text = text;
  label->fontLanguage = Modules::indexLanguage;
}
}  // namespace

void MessageSaveMe::RemapReferences(const CloneMap& map) {
  iconCooldown = map.Remap(iconCooldown);
  textSaveMe = map.Remap(textSaveMe);
  textButUpVideo = map.Remap(textButUpVideo);
  textKey = map.Remap(textKey);
  totalTextKey = map.Remap(totalTextKey);
  butShareVideo = map.Remap(butShareVideo);
  mesNotEnoughKey = map.Remap(mesNotEnoughKey);
}

void MessageSaveMe::DeclineRun() {
  if (Modules::bonusFirst < 1)
    Modules::ShowBonusFirst();  // the run ends when its box closes
  else
    Modules::HandleGameOver();
}

void MessageSaveMe::StartShowMessage() {
  SetLabel(textSaveMe, AllLanguages::Get("playSaveMe", Modules::indexLanguage));
  SetLabel(textButUpVideo, AllLanguages::Get("menuUpVideo", Modules::indexLanguage));
  SetLabel(totalTextKey, std::to_string(Modules::totalKey));
  SetLabel(textKey, std::to_string(Modules::CostSaveMe()));
  if (iconCooldown) iconCooldown->SetFillAmount(1);
  // With 3 seconds and a fixed step of 0.02 this is 150 steps; after 75 of them the bar stands at
  // 1 - 75/150 = 0.5.
  totalTime = Modules::SecondsToTimePerFrame(timeCooldown);
  tunTime = 0;
  mesShow = true;
}

void MessageSaveMe::FixedUpdate() {
  if (!mesShow) return;
  // The bar reaches 0 on the step that makes tunTime equal totalTime; the decline follows one step
  // later.
  if (tunTime < totalTime) {
    tunTime += 1;
    if (iconCooldown)
      iconCooldown->SetFillAmount(1.0f - static_cast<float>(tunTime) / std::max(totalTime, 1));
    return;
  }
  mesShow = false;
  GetNode().SetActive(false);
  DeclineRun();
}

void MessageSaveMe::PanelOutsideClick() {
  mesShow = false;
  GetNode().SetActive(false);
  DeclineRun();
}

void MessageSaveMe::ButtonSaveMeClick() {
  // A press in the very step the offer ran out is too late.
  if (!mesShow) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The offer ends whether or not the keys suffice: on false the key box opens, and DeclineRun is
  // not called from here.
  if (!Modules::HandleReborn())
    MessageBox::Open(mesNotEnoughKey ? mesNotEnoughKey : Modules::mesNotEnoughKey);
  MessageBox::Close(&GetNode());
  tunTime = 0;
  // Stops FixedUpdate from counting on through the closing animation and declining a run that was
  // just continued.
  mesShow = false;
}

}  // namespace dashra
