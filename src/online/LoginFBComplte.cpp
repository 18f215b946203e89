/*
 * Runs the login gift dialog from the showing of its box to its hiding. OnEnable fills the texts
 * and schedules ShowHero, which puts the results page's character out of view and makes a copy of
 * the gift's. OnDisable undoes both, so it is the one place that brings the results character
 * back, whichever way the box was closed.
 */
#include "online/LoginFBComplte.hpp"

#include <string>

#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "online/PageAchievement.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

bool ResultsShown(const PageAchievement* results) {
  return results && results->OnScreen();
}

}  // namespace

void LoginFBComplte::OnEnable() {
  AllLanguages::Show(textTitle, "topLoginDone");
  AllLanguages::Show(textNote, "topLoginGift");
  AllLanguages::Show(textButton, "playBonusButton");
  // One figure for each slot of textGifts, in the same order. The loop below runs over the slots,
  // so adding a slot there needs a figure here.
  const int gifts[] = {Modules::loginGiftCoins, Modules::loginGiftKeys, Modules::loginGiftHoverboards,
                       Modules::loginGiftHeadStarts};
  for (size_t i = 0; i < textGifts.size(); ++i)
    if (textGifts[i]) textGifts[i]->text = std::to_string(gifts[i]);
  // The box has begun to open by then.
  Invoke("ShowHero", 0.1f, [this] { ShowHero(); });
}

void LoginFBComplte::ShowHero() {
  if (ResultsShown(results)) results->SetCharacterInView(false);
  DestroyHero();
  const std::vector<Node*>& cast = Modules::listHeroUse;
  // An index outside the list or an empty entry leaves the picture without a character; the
  // results page's own is already out of view by then.
  if (!contentHero || runLoadListHero < 0 || static_cast<size_t>(runLoadListHero) >= cast.size() ||
      !cast[static_cast<size_t>(runLoadListHero)])
    return;
  heroChoose = GetScene().Instantiate(*cast[static_cast<size_t>(runLoadListHero)], contentHero);
  heroChoose->name = "heroChoose";
  heroChoose->SetActive(true);
  heroChoose->localPosition = pointShowThumHero;
  heroChoose->localScale = {scaleShowThumHero, scaleShowThumHero, scaleShowThumHero};
  heroChoose->SetLocalEulerAngles({0, 180, 0});
  if (HeroController* hero = heroChoose->GetComponent<HeroController>()) {
    hero->SetupShowMenu(2);
    hero->CallAniMenu(hero->aniIdleMenu, 1.0f, true);
  }
}

void LoginFBComplte::Update() {
  if (rotaObj)
    rotaObj->localRotation = rotaObj->localRotation * Quaternion::AngleAxis(Time::deltaTime, {0, 0, 1});
}

void LoginFBComplte::ButtonConfirm() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (ResultsShown(results)) results->ShowBalances();
  MessageBox::Close(NodePtr());
}

void LoginFBComplte::ButtonClose() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  DestroyHero();
  MessageBox::Close(NodePtr());
}

void LoginFBComplte::OnDisable() {
  // Keeps a box hidden within its first 0.1 s from making a copy afterwards.
  CancelInvoke("ShowHero");
  if (ResultsShown(results)) results->SetCharacterInView(true);
  DestroyHero();
}

void LoginFBComplte::DestroyHero() {
  if (heroChoose) GetScene().DestroyImmediate(heroChoose);
  // Cleared so that a repeated call does nothing: ButtonClose destroys the copy, and OnDisable
  // calls this again when the box is hidden.
  heroChoose = nullptr;
}

}  // namespace dashra
