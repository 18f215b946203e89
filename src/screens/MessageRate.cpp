/*
 * Labels the rate box in the current language and handles its one answer: the tap opens the store
 * page, records the click through Modules and closes the box.
 */
#include "screens/MessageRate.hpp"

#include "core/GameServices.hpp"
#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/Browser.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

void MessageRate::RemapReferences(const CloneMap& map) {
  textTitle = map.Remap(textTitle);
  textNote = map.Remap(textNote);
  textButton = map.Remap(textButton);
}

void MessageRate::StartShowMessage() {
  AllLanguages::Show(textTitle, "menuRate");
  AllLanguages::Show(textNote, "menuNoteRate");
  AllLanguages::Show(textButton, "menuButtonRate");
  if (textNote) textNote->font = FontSlot::b;
}

void MessageRate::ButtonRateClick() {
  // Without a browser service no page opens, but the click is still stored and the box still
  // closes.
  if (GameServices::browser) GameServices::browser->Open(GameServices::storeUrl);
  Modules::clickRate = 1;
  Modules::SaveRateGame();
  MessageBox::Close(&GetNode());
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace dashra
