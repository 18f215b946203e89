/*
 * Prepares the row's note, plays the click and returns the price parsed from the label; the note
 * may be null.
 */
#include "progression/ShopPress.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

int PressShopButton(Text* note, const Text& cost) {
  if (note) {
    note->font = FontSlot::b;
    note->fontLanguage = Modules::indexLanguage;
  }
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  return Modules::IntParseFast(cost.text);
}

}  // namespace dashra
