#include "platform/engine/Button.hpp"

#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const Node* n = &GetNode(); n; n = n->Parent())
    if (const CanvasGroup* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable)
      return false;
  return true;
}

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Listeners may change the list (a box rebuilding its buttons): run a copy.
  auto listeners = onClick;
  for (auto& fn : listeners)
    if (fn) fn();
}

Color Button::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

}  // namespace dashra
