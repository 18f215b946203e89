#pragma once
// The language list, opened from the settings box: every offered language by its own name, in its
// own font, with its flag. Picking one stores it and relabels everything shown at once; the list
// then closes back onto the settings box.

#include <functional>

#include "platform/engine/Component.hpp"

namespace dashra {

class Node;
class Text;

class MessageListLanguage : public ComponentOf<MessageListLanguage> {
 public:
  Text* textTitle = nullptr;
  Node* itemTemplate = nullptr;  // the first entry ("Avatar", "Name", a Button); the rest are copies
  // Relabels every screen and box shown (installed by the wiring).
  std::function<void()> onLanguageChanged;

  // Fills the title and, the first time, the entries.
  void StartShowMessage();
  // A language was picked: stored, applied everywhere, and the list closes. One answer per opening.
  void ChangeLanguage(int indexLang);
  void CloseListLanguage();
  void RemapReferences(const CloneMap& map) override;

 private:
  void BuildEntries();
};

}  // namespace dashra
