#pragma once
// Operations of other systems that the hub and the run flow call: the airborne pickups, the online
// rivals, the main page and the platform's games service. The program installs them when it
// builds the main scene and clears them when it tears it down (app/SceneWiring); an unset hook
// does nothing, so the hub also runs in a bare scene.

#include <functional>

namespace dashra {

struct ModulesHooks {
  // World: the airborne pickup line back to its start (HighItemsController::ResetAllItems).
  std::function<void()> resetAllItems;
  // Online: the loader of the next-target banner's rivals starts again (every run reset).
  std::function<void()> restartRivalLoader;
  // Online: the next-target banner looks for its rivals (as the run enters play).
  std::function<void()> startRivalBanner;
  // Main page: the in-run head-start and score-booster buttons built again from the stocks.
  std::function<void()> reCreateButtonItemBuys;
  // Online: the first social login was rewarded; a results page on screen swaps its gift panel
  // for the gift-bonus panel and shows the new balances (PageAchievement::LoginGiftGiven), and the
  // login's dialog opens (LoginFBComplte).
  std::function<void()> loginFBComplte;
  // Platform: the gameplay video recorder stops (every return to the menu).
  std::function<void()> stopVideoRecording;
  // Main page: back to the menu (PageMainGame::ResetGame).
  std::function<void()> resetMainPage;
  // Main page: its chaser restarts behind a revived hero.
  std::function<void()> restartChaser;
  // Main page: the run's missions and challenge panels (when the guided run ends).
  std::function<void()> showMissionsChallenge;
};

}  // namespace dashra
