#include "core/ScreenPage.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

void ScreenPage::Open(Node* container) {
  // Exactly one screen is shown at a time: opening one hides the main screen and every other.
  for (Node* screen : {Modules::containMainGame, Modules::containHeroConstruct, Modules::containAchievement,
                       Modules::containShopItem, Modules::containHighScore, Modules::containOpenBox})
    if (screen && screen != container) screen->SetActive(false);
  if (!container) return;
  // Time stops only on the main screen (its pause box, its time-scale key "c"), whose keys start it
  // again. Every other screen has neither, so it always runs in time: without this, "c" pressed in
  // the menu would leave the shop's notes, the box screen's timing and the results' counts standing.
  if (container != Modules::containMainGame) Time::timeScale = 1;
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
