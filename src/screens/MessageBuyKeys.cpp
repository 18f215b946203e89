/*
 * Fills the two key texts when the box opens and turns either answer into a closed box. Apply
 * tries the continue through Modules::HandleReborn, cancel gives the run up, and both play the
 * button sound.
 */
#include "screens/MessageBuyKeys.hpp"

#include "core/MessageBox.hpp"
#include "core/MessageSaveMe.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

void MessageBuyKeys::RemapReferences(const CloneMap& map) {
  textTotalKeySave = map.Remap(textTotalKeySave);
  textNeedKeys = map.Remap(textNeedKeys);
}

void MessageBuyKeys::StartShowMessage() {
  UpdateNeedKeys(Modules::CostSaveMe());
  UpdateKeys();
}

void MessageBuyKeys::UpdateKeys() {
  if (textTotalKeySave) textTotalKeySave->text = std::to_string(Modules::totalKey);
}

void MessageBuyKeys::UpdateNeedKeys(int total) {
  if (!textNeedKeys) return;
  textNeedKeys->text = AllLanguages::Get("playKeyNeed", Modules::indexLanguage) + " " + std::to_string(total);
  textNeedKeys->fontLanguage = Modules::indexLanguage;
}

void MessageBuyKeys::ButtonApplyClick() {
  // When HandleReborn returns false the run is declined with the same call cancel makes, so
  // closing the box does not leave the run undecided.
  if (!Modules::HandleReborn()) MessageSaveMe::DeclineRun();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  MessageBox::Close(&GetNode());
}

void MessageBuyKeys::ButtonCancelClick() {
  MessageSaveMe::DeclineRun();
  MessageBox::Close(&GetNode());
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace dashra
