/*
 * Compares each frame's focus with the stored one, so a loss of focus asks for the pause once,
 * while the reminder gets focus and time on every frame. Whether the cursor shows is worked out
 * afresh from the game's state at each call.
 */
#include "app/WindowConventions.hpp"

#include "core/Modules.hpp"
#include "platform/services/LocalAdvertService.hpp"
#include "platform/services/Notifier.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/PageMainGame.hpp"

namespace dashra {

namespace {
// The hero runs under the player's hands: the start sequence, play, the balloon ride, the bonus road.
bool HeroRuns() {
  const StatusGame s = Modules::statusGame;
  return s == StatusGame::start || s == StatusGame::play || s == StatusGame::flyScene ||
         s == StatusGame::bonusEffect;
}
}  // namespace

void WindowConventions::Frame(bool focused, double seconds) {
  PageMainGame* main = PageMainGame::Instance;
  // A box already on screen, or no main page yet, means no pause.
  if (focused_ && !focused && main && main->CheckNoMessageShow()) main->ButtonPauseGameClick();
  focused_ = focused;
  if (reminder_.Observe(focused, seconds))
    notifier_.Show(AllLanguages::Get("notifiTitle", Modules::indexLanguage),
                   AllLanguages::Get("notifiContent", Modules::indexLanguage));
}

bool WindowConventions::CursorShown() const {
  PageMainGame* main = PageMainGame::Instance;
  const bool advertShown = adverts_ && !adverts_->Showing().empty();
  // Without a main page the cursor shows, whatever the status.
  return !(HeroRuns() && main && main->CheckNoMessageShow() && !advertShown);
}

}  // namespace dashra
