#pragma once
// The new-best page, shown after a run that beat the best score: the title, the new best counting
// up and the character running up from the page's start point to its show point. A tap anywhere
// (or the back key) goes on: to the mystery-box screen when boxes were picked up (it then opens
// the results), else to the results.

#include "core/ScreenPage.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class EffectUpScore;
class Node;
class Text;

class PageHighScore : public ComponentOf<PageHighScore>, public ScreenPage {
 public:
  Node* screen = nullptr;  // the page's container
  Text *textTitle = nullptr, *textTapContinue = nullptr;
  EffectUpScore* textScore = nullptr;
  Node *pointStart = nullptr, *pointShow = nullptr;
  float speedMove = 3.0f;  // units per second of the character's run in
  Node* mainCharacter = nullptr;

  void CallStart() override;
  void ChangeAllLanguage();
  void TapToContinue();
  void Update() override;
};

}  // namespace dashra
