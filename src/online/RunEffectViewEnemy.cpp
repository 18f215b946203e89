#include "online/RunEffectViewEnemy.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "online/MessageFindOpponent.hpp"
#include "online/RaceMilestones.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

constexpr int kMostCountedWins = 100;

std::string MilestoneTitle(int wins) {
  std::string title = AllLanguages::Get("playWinXTimes", Modules::indexLanguage);
  if (std::size_t at = title.find('?'); at != std::string::npos) title.replace(at, 1, std::to_string(wins));
  return title;
}

}  // namespace

void RunEffectViewEnemy::ResetView() {
  MessageFindOpponent::ShowPicture(avatarEnemy, Modules::fbEnemyAvatar);
  if (Animator* animator = GetNode().GetComponent<Animator>()) {
    animator->ResetTrigger("TriWin");
    animator->ResetTrigger("TriLose");
    animator->SetTrigger("TriClose");
  }
  if (imageCheck) imageCheck->texture = nullptr;
  if (imageLoading) imageLoading->SetActive(true);
  statusRun = false;
}

void RunEffectViewEnemy::Update() {
  if (imageCheck && imageCheck->texture && imageLoading && imageLoading->ActiveSelf())
    imageLoading->SetActive(false);
}

void RunEffectViewEnemy::StartView(bool gameWin) {
  if (statusRun) return;
  statusRun = true;
  Animator* animator = GetNode().GetComponent<Animator>();
  if (animator) {
    animator->ResetTrigger(gameWin ? "TriLose" : "TriWin");
    animator->ResetTrigger("TriClose");
    animator->SetTrigger(gameWin ? "TriWin" : "TriLose");
  }
  if (textMessage) {
    textMessage->text = gameWin ? "YOU\nWIN" : "YOU\nLOSE";
    textMessage->color = gameWin ? colorWin : colorLose;
  }
  if (!gameWin) {
    Modules::loseNow += 1;
    mesWin = false;
  } else {
    Modules::winNow += 1;
    mesWin = true;
    stringTitle.clear();
    bonusCoins = 0;
    if (Modules::totalWin < kMostCountedWins) {
      Modules::totalWin += 1;
      const RaceMilestone due = MilestoneAfterWin(Modules::totalWin, Modules::bonusWin);
      if (due.bonusCoins > 0) {
        bonusCoins = due.bonusCoins;
        Modules::bonusWin = due.bonusWin;
        stringTitle = MilestoneTitle(due.wins);
      }
      Modules::SaveBonusWinFirst();
    }
  }
  Modules::PlayAudioClipFree(Modules::audioShowMessage, false);
  // Without an animation there is no end to wait for.
  if (!animator || !animator->controller) HideEffect();
}

void RunEffectViewEnemy::HideEffect() {
  GetNode().SetActive(false);
  if (Modules::panelHighScoreNow) Modules::panelHighScoreNow->SetActive(true);
  if (mesWin)
    if (HeroController* hero =
            Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr)
      hero->SetStopGame();
  if (hideRunInterface) hideRunInterface();
  Modules::ShowMessageWinLose(mesWin ? 0 : 1, mesWin ? stringTitle : "", mesWin ? bonusCoins : 0);
  if (Modules::resultOnlineBox)
    if (Image* background = Modules::resultOnlineBox->Find("imageBackground")
                                ? Modules::resultOnlineBox->Find("imageBackground")->GetComponent<Image>()
                                : nullptr)
      background->color = mesWin ? colorWin : colorLose;
  if (Modules::parentResultOnline) Modules::parentResultOnline->SetActive(true);
  if (showResultBox) showResultBox();
  Modules::startViewOnline = false;
}

}  // namespace dashra
