/*
 * Opens the race result box and, on OK, settles the run, hides the box and its parent and returns
 * to the main screen.
 */
#include "online/MessageResultOnline.hpp"

#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

void MessageResultOnline::ShowMessageBox() {
  MessageBox::Open(NodePtr());
  AllLanguages::Show(textButtonOkay, "playBonusButton");
}

void MessageResultOnline::ButtonOkayClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Modules::SettleRunLeft();
  GetNode().SetActive(false);
  if (Modules::parentResultOnline) Modules::parentResultOnline->SetActive(false);
  Modules::autoTapPlay = false;
  // Comes last, once the run is settled; calling an empty std::function would throw.
  if (resetGame) resetGame();
}

}  // namespace dashra
