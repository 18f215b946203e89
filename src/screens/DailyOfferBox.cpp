#include "screens/DailyOfferBox.hpp"

#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "online/DailyRecordQuery.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

void PlayButtonSound() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void ShowText(Text* label, const char* key, FontSlot font) {
  AllLanguages::Show(label, key);
  if (label) label->font = font;
}

}  // namespace

void DailyOfferBox::UpdateLanguage() {
  const Record& kind = Kind();
  ShowText(textTitle, kind.titleKey, FontSlot::a);
  ShowText(textInfo, kind.infoKey, FontSlot::b);
  ShowText(textNote, kind.noteKey, FontSlot::b);
  ShowText(textNoContent, kind.noContentKey, FontSlot::a);
  ShowText(textApplyCancel, kind.use->empty() ? "menuApply" : "menuCancel", FontSlot::a);
}

void DailyOfferBox::ShowContent(bool shown) {
  if (textNoContent) textNoContent->GetNode().SetActive(!shown);
  if (parentContent) parentContent->SetActive(shown);
}

void DailyOfferBox::SetButton(bool cancel) {
  ShowText(textApplyCancel, cancel ? "menuCancel" : "menuApply", FontSlot::a);
  if (imageButApplyCancel) imageButApplyCancel->color = cancel ? colorCancel : colorApply;
}

bool DailyOfferBox::ButtonCancels() const {
  // Any language's cancel text: a label left from before a change of language still cancels.
  if (!textApplyCancel) return false;
  for (int language = 0; language < AllLanguages::languageCount; ++language)
    if (textApplyCancel->text == AllLanguages::Get("menuCancel", language)) return true;
  return false;
}

void DailyOfferBox::HandleFailLoad() {
  SetButton(false);
  ShowContent(false);
}

void DailyOfferBox::StartShowMessage(bool updateLanguages) {
  if (updateLanguages) UpdateLanguage();
  HandleFailLoad();
  const Record& kind = Kind();
  if (!*kind.fresh && !kind.use->empty()) {
    // The same day as the last launch, with a record in use: it is current, nothing is fetched.
    *kind.autoGet = false;
    ShowContent(true);
    SetValueContent(*kind.use);
    SetButton(true);
    kind.setValue();
    return;
  }
  StartQuery();
}

void DailyOfferBox::StartQuery() {
  const Record& kind = Kind();
  DailyRecordQuery::Start(*this, *kind.link, kind.table, requestTime, maxTime,
                          [this](const std::string& text) { OnAnswer(text); });
}

void DailyOfferBox::OnAnswer(const std::string& text) {
  const Record& kind = Kind();
  // "null", no answer, the wrong field count, or a record the game cannot use.
  if (!Usable(text)) {
    HandleFailLoad();
    return;
  }
  // The record finished today is not offered again while another one is in use.
  if (!*kind.fresh && text == *kind.old && !kind.use->empty()) {
    HandleFailLoad();
    return;
  }
  *kind.offered = text;
  ShowContent(true);
  SetValueContent(text);
  SetButton(false);
  if (*kind.autoGet) TakeOffer();
}

void DailyOfferBox::TakeOffer() {
  const Record& kind = Kind();
  SetButton(true);
  *kind.use = *kind.offered;
  kind.save();
  // The progress restarts in memory only: the store keeps the old one until the next run starts.
  kind.reset();
  *kind.autoGet = false;
}

void DailyOfferBox::ButtonApplyCancelClick() {
  PlayButtonSound();
  const Record& kind = Kind();
  if (ButtonCancels()) {
    // Abandoned: the content keeps showing it until the new query answers.
    SetButton(false);
    *kind.use = "";
    kind.save();
    StartQuery();
  } else if (textNoContent && !textNoContent->GetNode().ActiveSelf()) {
    TakeOffer();
  } else {
    kind.save();
    PlayButtonSound();
    MessageBox::Close(messageBox);
  }
}

void DailyOfferBox::ButtonCloseClick() {
  Kind().save();
  PlayButtonSound();
  MessageBox::Close(messageBox);
}

}  // namespace dashra
