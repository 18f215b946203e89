/*
 * Builds the language list from the AllLanguages tables and carries a pick back into the settings.
 * Opening sets the title and fills one entry per supported language, each holding its language
 * index and a pointer to this box. ChangeLanguage then checks the pick, stores it, has the screens
 * relabelled and closes the list.
 */
#include "screens/MessageListLanguage.hpp"

#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/ButtonLanguage.hpp"

namespace dashra {

namespace {
constexpr float kEntryPitch = 50;  // reference pixels from one entry's top to the next one's
}

void MessageListLanguage::RemapReferences(const CloneMap& map) {
  textTitle = map.Remap(textTitle);
  itemTemplate = map.Remap(itemTemplate);
}

void MessageListLanguage::StartShowMessage() {
  AllLanguages::Show(textTitle, "menuLanguage");
  BuildEntries();
}

void MessageListLanguage::BuildEntries() {
  if (!itemTemplate || !itemTemplate->Parent()) return;
  Node* list = itemTemplate->Parent();
  // The template is itself a child of the list, so only a count above one means that copies exist.
  if (list->ChildCount() > 1) return;  // built at the first opening; the languages never change
  const Vector2 top = itemTemplate->GetComponent<RectTransform>()
                          ? itemTemplate->GetComponent<RectTransform>()->anchoredPosition
                          : Vector2{0, 0};
  // Rows count supported languages only, while i indexes the tables: with support 1, 0, 1 the
  // third language lands in row 1, 50 below the first.
  int row = 0;
  for (int i = 0; i < AllLanguages::languageCount; ++i) {
    if (!AllLanguages::listSupport[i]) continue;
    Node* entry = row == 0 ? itemTemplate : GetScene().Instantiate(*itemTemplate, list);
    if (RectTransform* rt = entry->GetComponent<RectTransform>())
      rt->anchoredPosition = {top.x, top.y - kEntryPitch * static_cast<float>(row)};
    ++row;
    if (Node* avatar = entry->FindChild("Avatar"))
      if (Image* flag = avatar->GetComponent<Image>())
        flag->sprite = std::string("flag_") + AllLanguages::listLangShort[i];
    if (Node* name = entry->FindChild("Name"))
      if (Text* label = name->GetComponent<Text>()) {
        label->text = AllLanguages::listLanguage[i];
        label->fontLanguage = i;  // each name in its own language's font
      }
    auto* pick = entry->GetComponent<ButtonLanguage>();
    if (!pick) pick = entry->AddComponent<ButtonLanguage>();
    pick->indexLang = i;
    pick->dialog = this;
    if (Button* button = entry->GetComponent<Button>()) {
      // With a single supported language the child count stays at one and each opening fills the
      // template again; clearing first keeps it at one listener.
      button->RemoveAllListeners();
      button->AddListener([pick] { pick->ClickButton(); });
      button->interactable = true;
    }
  }
}

void MessageListLanguage::ChangeLanguage(int indexLang) {
  if (!MessageBox::TakesAnswers(&GetNode())) return;  // a second tap while the list closes
  if (indexLang < 0 || indexLang >= AllLanguages::languageCount || !AllLanguages::listSupport[indexLang])
    return;
  Modules::indexLanguage = indexLang;
  Modules::SaveSettingValue();
  // The index must be stored before this call, because relabelling reads Modules::indexLanguage.
  if (onLanguageChanged) onLanguageChanged();
  CloseListLanguage();
}

void MessageListLanguage::CloseListLanguage() {
  MessageBox::Close(&GetNode());
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace dashra
