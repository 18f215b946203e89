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
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/CatalogueChoice.hpp"
#include "progression/SaveLoadData.hpp"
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

void RunEffectViewEnemy::ShowResultModel(bool win) {
  Node* parent = Modules::parentResultOnline;
  if (!parent) return;
  Scene& scene = GetScene();
  if (modelResultOnline) scene.DestroyImmediate(modelResultOnline);
  modelResultOnline = nullptr;
  Node* model = ChosenOrFirst(Modules::listHeroUse, Modules::codeHeroUse);
  if (!model) return;
  modelResultOnline = scene.Instantiate(*model, parent);
  modelResultOnline->name = "HeroResultOnline";
  modelResultOnline->localPosition = Vector3{0, 0, 0};
  modelResultOnline->localRotation = Quaternion::Euler({0, 0, 0});
  modelResultOnline->localScale = Vector3::One();
  if (HeroController* hero = modelResultOnline->GetComponent<HeroController>()) {
    hero->SetupShowMenu(2);  // a model to look at: no body, no collider, no shadow of its own
    hero->CallAniMenu(win ? hero->aniActionMenu : hero->aniOhNoMenu, 1.0f, true);
  }
}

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
  resultPending_ = false;
  milestoneDue_ = 0;
}

void RunEffectViewEnemy::Update() {
  if (imageCheck && imageCheck->texture && imageLoading && imageLoading->ActiveSelf())
    imageLoading->SetActive(false);
  if (resultPending_) PlayResult();
}

void RunEffectViewEnemy::PlayResult() {
  Animator* animator = GetNode().GetComponent<Animator>();
  // Without an animation there is no end to wait for.
  if (!animator || !animator->controller) {
    resultPending_ = false;
    HideEffect();
    return;
  }
  // An animator that is not running yet forgets its triggers when it starts: they wait for it.
  if (!animator->IsActiveAndEnabled()) {
    resultPending_ = true;
    return;
  }
  resultPending_ = false;
  animator->ResetTrigger(mesWin ? "TriLose" : "TriWin");
  animator->ResetTrigger("TriClose");
  animator->SetTrigger(mesWin ? "TriWin" : "TriLose");
}

void RunEffectViewEnemy::StartView(bool gameWin) {
  if (statusRun) return;
  statusRun = true;
  // A race decided before its panel came up (even before the run entered play): the panel shows
  // now, or its animation (and the result box at its end) would never run.
  if (!GetNode().ActiveSelf()) {
    if (Modules::panelHighScoreNow) Modules::panelHighScoreNow->SetActive(false);
    GetNode().SetActive(true);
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
    milestoneDue_ = 0;
    if (Modules::totalWin < kMostCountedWins) {
      Modules::totalWin += 1;
      const RaceMilestone due = MilestoneAfterWin(Modules::totalWin, Modules::bonusWin);
      if (due.bonusCoins > 0) {
        bonusCoins = due.bonusCoins;
        milestoneDue_ = due.bonusWin;  // kept as paid once its coins are (HideEffect)
        stringTitle = MilestoneTitle(due.wins);
      }
      Modules::SaveBonusWinFirst();
    }
  }
  Modules::PlayAudioClipFree(Modules::audioShowMessage, false);
  PlayResult();
}

void RunEffectViewEnemy::HideEffect() {
  GetNode().SetActive(false);
  if (Modules::panelHighScoreNow) Modules::panelHighScoreNow->SetActive(true);
  if (mesWin)
    if (HeroController* hero =
            Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr)
      hero->SetStopGame();
  if (hideRunInterface) hideRunInterface();
  {
    // The banner pays the milestone's coins; the milestone is kept as paid in the same commit, so a
    // game closed before this keeps it due (the next win pays it) instead of losing its coins.
    SaveLoadData::OneCommit together;
    Modules::ShowMessageWinLose(mesWin ? 0 : 1, mesWin ? stringTitle : "", mesWin ? bonusCoins : 0);
    if (mesWin && milestoneDue_ > 0) {
      Modules::bonusWin = milestoneDue_;
      Modules::SaveBonusWinFirst();
    }
    milestoneDue_ = 0;
  }
  if (Modules::resultOnlineBox)
    if (Image* background = Modules::resultOnlineBox->Find("imageBackground")
                                ? Modules::resultOnlineBox->Find("imageBackground")->GetComponent<Image>()
                                : nullptr)
      background->color = mesWin ? colorWin : colorLose;
  ShowResultModel(mesWin);
  if (Modules::parentResultOnline) Modules::parentResultOnline->SetActive(true);
  if (showResultBox) showResultBox();
  Modules::startViewOnline = false;
}

}  // namespace dashra
