/*
 * Hands the tapped entry's language index to the dialog, a reference that is remapped on cloning.
 */
#include "screens/ButtonLanguage.hpp"

#include "screens/MessageListLanguage.hpp"

namespace dashra {

void ButtonLanguage::RemapReferences(const CloneMap& map) {
  dialog = map.Remap(dialog);
}

void ButtonLanguage::ClickButton() {
  if (dialog) dialog->ChangeLanguage(indexLang);
}

}  // namespace dashra
