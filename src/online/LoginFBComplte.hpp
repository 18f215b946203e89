#pragma once
// The dialog after the first social login: the character the login gives, turned to face the
// player in a picture of its own over a slowly turning star, and the gift's figures. OK shows the
// gift in the results page's balances when that page is up; the close button and the back key
// only close it. While it is shown the results page's own character stands out of view, so one
// character is seen at a time. The component sits on the box's node: showing and hiding the box
// start and end the dialog.

#include <array>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;
class PageAchievement;
class Text;

class LoginFBComplte : public ComponentOf<LoginFBComplte> {
 public:
  Node* contentHero = nullptr;  // the model's picture: the copy is made under it
  Vector3 pointShowThumHero{0, 0, 0};
  float scaleShowThumHero = 1;
  int runLoadListHero = 0;     // index into Modules::listHeroUse of the character shown
  Node* heroChoose = nullptr;  // the copy shown, null until 0.1 s after showing
  Node* rotaObj = nullptr;     // turns one degree a second about its forward axis
  PageAchievement* results = nullptr;
  Text *textTitle = nullptr, *textNote = nullptr, *textButton = nullptr;
  // The gift's coins, keys, hoverboards and head starts.
  std::array<Text*, 4> textGifts{};

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void ButtonConfirm();
  void ButtonClose();

 private:
  void ShowHero();
  void DestroyHero();
};

}  // namespace dashra
