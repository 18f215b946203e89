/*
 * Switches from the main game's container to another one and starts the first ScreenPage found on
 * that container's "MainCamera" node.
 */
#include "screens/ScreenPage.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

void ScreenPage::Open(Node* container) {
  if (Modules::containMainGame) Modules::containMainGame->SetActive(false);
  if (!container) return;
  container->SetActive(true);
  Node* camera = container->Find("MainCamera");
  if (!camera) return;
  for (auto& c : camera->Components())
    if (auto* page = dynamic_cast<ScreenPage*>(c.get())) {
      // Called after the container is activated, so the page starts inside an active container.
      page->CallStart();
      return;
    }
}

}  // namespace dashra
