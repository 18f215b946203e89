#include "screens/MessageRate.hpp"

#include "core/GameServices.hpp"
#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "online/ScoreLinks.hpp"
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
  // The score server redirects this address to the store page; offline (no server address) it is
  // empty and the browser opens nothing.
  if (const std::string address = StoreRedirectAddress(); GameServices::browser && !address.empty())
    GameServices::browser->Open(address);
  Modules::clickRate = 1;
  Modules::SaveRateGame();
  MessageBox::Close(&GetNode());
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace dashra
