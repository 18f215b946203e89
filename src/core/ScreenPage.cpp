#include "core/ScreenPage.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

void ScreenPage::Open(Node* container) {
  // Exactly one screen is shown at a time: opening one hides the main screen and every other.
  for (Node* screen : {Modules::containMainGame, Modules::containHeroConstruct, Modules::containAchievement,
                       Modules::containShopItem, Modules::containHighScore, Modules::containOpenBox})
    if (screen && screen != container) screen->SetActive(false);
  if (!container) return;
  container->SetActive(true);
  Node* camera = container->Find("MainCamera");
  if (!camera) return;
  for (auto& c : camera->Components())
    if (auto* page = dynamic_cast<ScreenPage*>(c.get())) {
      page->CallStart();
      return;
    }
}

}  // namespace dashra
