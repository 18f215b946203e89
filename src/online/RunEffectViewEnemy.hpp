#pragma once
// The race view panel of the in-run interface: the opponent's picture and live image while the
// race runs, then "YOU WIN" or "YOU LOSE". The first result of a race is the one shown; a win
// counts towards the milestones and their coin bonus. When the result's animation ends the panel
// hides, the result's banner pays the bonus and the race result box opens.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;
class Text;
class RawImage;
class Image;

class RunEffectViewEnemy : public ComponentOf<RunEffectViewEnemy> {
 public:
  Text* textMessage = nullptr;
  Color colorWin{0, 0.8f, 0.2f, 1}, colorLose{0.9f, 0.1f, 0.1f, 1};
  Node* avatarEnemy = nullptr;
  RawImage* imageCheck = nullptr;
  Node* imageLoading = nullptr;
  bool statusRun = false;
  Node* modelResultOnline = nullptr;  // the character standing on the result box
  bool mesWin = true;
  std::string stringTitle;
  int bonusCoins = 0;
  // Wired by the program: the race result box opens (MessageResultOnline::ShowMessageBox).
  std::function<void()> showResultBox;
  std::function<void()> hideRunInterface;  // the in-run interface hides

  void ResetView();
  void StartView(bool gameWin);
  void HideEffect();
  // The live image got its first frame: the loading icon hides; a result waiting for the panel
  // to run starts its animation.
  void Update() override;

 private:
  void PlayResult();
  // The chosen character under parentResultOnline, in its winning or losing pose.
  void ShowResultModel(bool win);
  bool resultPending_ = false;
  // The milestone this win reached (Modules::bonusWin once paid), 0 for none: the hub's count is
  // raised and saved with the coins, not before them.
  int milestoneDue_ = 0;
};

}  // namespace dashra
