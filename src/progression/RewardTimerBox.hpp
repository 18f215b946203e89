#pragma once
// A reward-timer box of the main screen: once secondsCooldown have passed since the box's stamp
// (its last use, kept in the profile), the watch button plays a rewarded video that pays a few of
// the box's item. The two boxes (CooldownSkis, CooldownKey) differ only in their Item.
//
//   waiting (bar filling, "Please wait!") -> ready ("Click view", the button works) -> pressed:
//   the stamp is renewed at the press, whether or not the video is then watched to the end.
//
// The box is updated once a second while it is open.

#include <string>

#include "platform/engine/Component.hpp"

namespace dashra {

class Image;
class Node;
class Text;

class RewardTimerBox : public Component {
 public:
  // What one box is about.
  struct Item {
    const char* stampPrefix;  // profile keys of the stamp (six entries)
    const char* rewardTag;    // put in Modules::itemBonusViewAds
    const char* titleKey;     // texts of the box
    const char* infoKey;
    int* stock;  // the hub's count of the item
  };

  int secondsCooldown = 15;
  Image* runProgress = nullptr;  // the cooldown's bar, filled 0..1
  Text* textNumMenu = nullptr;   // the menu's count of the item
  Text* textOwned = nullptr;     // the box's own count of the item, kept up to date while open
  Node* messageBox = nullptr;    // the box itself
  bool allowClick = false;
  Text *textTitle = nullptr, *textInfo = nullptr, *textStatus = nullptr;

  void ShowMessageBox();
  void UpdateTime();
  void ButtonViewAdsClick();
  void CallReward(bool obj);
  void ButtonCloseClick();

 protected:
  explicit RewardTimerBox(Item item) : item_(item) {}

 private:
  Item item_;
};

}  // namespace dashra
