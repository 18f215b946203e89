// The hub's run-flow operations: the continue, the end of a run with its advert rhythm, the
// one-time first-game bonus and the two in-run banners.

#include <climits>

#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "core/ReviveClearing.hpp"
#include "core/ScreenPage.hpp"
#include "hero/HeroController.hpp"
#include "platform/ADSController.hpp"
#include "platform/VideoAdsController.hpp"
#include "platform/engine/Animation.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {

// Looked up again on each call, so it follows whichever character is current; null without a
// character or when it has no HeroController.
HeroController* Hero() {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

Text* Label(Node* node) {
  return node ? node->GetComponent<Text>() : nullptr;
}

// A missing node at either step gives null, so callers can name a grandchild without checking the
// levels between.
Node* ChildOfChild(Node* node, size_t first, size_t second) {
  Node* a = node ? node->Child(first) : nullptr;
  return a ? a->Child(second) : nullptr;
}

void ShowLocalized(Node* node, const std::string& key) {
  AllLanguages::Show(Label(node), key);
}

// A legacy Animation takes precedence over an Animator. If it lacks the clip nothing plays,
// because the Animator is tried only when there is no Animation at all.
void PlayBanner(Node* banner, const std::string& clipName) {
  if (!banner) return;
  if (Animation* animation = banner->GetComponent<Animation>()) {
    if (ClipPtr clip = animation->FindClip(clipName)) {
      // Rewinds first, so a banner shown again while its clip is still running starts from the
      // beginning.
      animation->State(clip).time = 0;
      animation->Play(clip);
    }
  } else if (Animator* animator = banner->GetComponent<Animator>()) {
    animator->Play(clipName);
  }
}

}  // namespace

// The price in keys doubles with each continue: timeSaveMe 0 costs 1, 1 costs 2, 3 costs 8. A
// negative count costs 1.
int Modules::CostSaveMe() {
  // Beyond 30 continues the power of two leaves int: the price stops growing instead of wrapping
  // to a negative (free) continue.
  return timeSaveMe >= 31 ? INT_MAX : (timeSaveMe < 0 ? 1 : 1 << timeSaveMe);
}

bool Modules::HandleReborn() {
  // Read before RebornGame raises timeSaveMe, which would already double the price.
  int cost = CostSaveMe();
  // Too few keys: returns before anything has changed, so the run stays over.
  if (totalKey < cost) return false;
  totalKey -= cost;
  SaveKey();
  HeroController* hero = Hero();
  if (hero) hero->ResetItemUse();
  RebornGame();
  if (hero) hero->ReStart();
  if (parReborn) parReborn->Play();
  PlayAudioClipFree(audioParReborn, false);
  // The cleared radius grows with the game speed: a rangeReborn of 10 at speedGame 1.5 clears 15
  // units.
  if (mainCharacter)
    ClearTrackAround(mainCharacter->GetScene(), mainCharacter->Position(), rangeReborn * speedGame);
  if (hooks.restartChaser) hooks.restartChaser();
  if (hero) hero->statusHero = StatusHero::run;
  return true;
}

void Modules::RebornGame() {
  statusGame = StatusGame::play;
  speedAddMoreUse = 1;
  useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus = false;
  distanceEnemy = 2;
  // Raises the price of the next continue, see CostSaveMe.
  timeSaveMe += 1;
  if (panelCrackGlass) panelCrackGlass->SetActive(false);
  runGameOverEffect = false;
  getPointFirst = false;
}

// With timeShowInterstitial at 3, the counter goes 0, 1, 2: two interstitials, then a rewarded
// advert and back to 0. At 1 or less every call asks for the rewarded one. The counter moves even
// when no advert controller exists.
void Modules::CheckShowAds() {
  if (runTimeShowInterstitial < timeShowInterstitial - 1) {
    if (ADSController::Instance) ADSController::Instance->ShowInterstitial();
    runTimeShowInterstitial += 1;
  } else {
    if (VideoAdsController::instance) VideoAdsController::instance->ShowRewardedAd();
    runTimeShowInterstitial = 0;
  }
}

// Returns true only for a new best score; equalling the old one does not count. Coins are banked
// before that test, so every run pays out. Call it once per run: coinPlayer is not cleared here.
bool Modules::SettleRunLeft() {
  CheckShowAds();
  UpdateIndexRunTerrain();
  AddSaturating(totalCoin, coinPlayer);
  SaveCoin();
  if (scorePlayer <= totalScore) return false;
  totalScore = scorePlayer;
  SaveScore();
  return true;
}

// One page opens, by priority: new best, then waiting mystery boxes, then the results.
void Modules::HandleGameOver() {
  showScorePlay = true;
  if (SettleRunLeft()) {
    ScreenPage::Open(containHighScore);
  } else if (totalMysteryBox >= 1) {
    // Set before Open, which starts the box page at once.
    nextPageOpenBox = "ShowAchievement";
    ScreenPage::Open(containOpenBox);
  } else {
    ScreenPage::Open(containAchievement);
  }
}

void Modules::ShowBonusFirst() {
  AddSaturating(totalCoin, 5000);
  SaveCoin();
  // The board is added only if not yet owned, keeping the list free of duplicates; the coins are
  // paid either way.
  if (std::find(listSkisUnlock.begin(), listSkisUnlock.end(), codeSkisReward) == listSkisUnlock.end()) {
    listSkisUnlock.push_back(codeSkisReward);
    SaveListSkisUnlock();
  }
  bonusFirst = 1;
  SaveBonusWinFirst();
  MessageBox::Open(bonusFirstBox);
}

void Modules::ShowMessageBonusRoad(int) {
  if (!panelTextEffectBonus) return;
  panelTextEffectBonus->SetActive(true);
  Node* upper = ChildOfChild(panelTextEffectBonus, 1, 0);
  ShowLocalized(upper, "playBonus");
  ShowLocalized(ChildOfChild(panelTextEffectBonus, 1, 1), "playRoad");
  if (Text* t = Label(upper)) {
    t->useGradient = true;
    t->gradientEndColor = {1, 0.59f, 0, 1};
  }
  PlayBanner(panelTextEffectBonus, "TextEffectBonusRoadRun");
}

// A typeMessage of 0 means won, any other value lost. That picks only the headline and its colour,
// not whether coins are paid.
void Modules::ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus) {
  if (!panelTextEffectWinLose) return;
  panelTextEffectWinLose->SetActive(true);
  Node* headline = ChildOfChild(panelTextEffectWinLose, 1, 0);
  ShowLocalized(headline, typeMessage == 0 ? "playYouWin" : "playYouLose");
  if (Text* t = Label(headline)) {
    t->useGradient = true;
    t->gradientEndColor = typeMessage == 0 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
  }
  Node* title = ChildOfChild(panelTextEffectWinLose, 1, 1);
  Node* bonus = ChildOfChild(panelTextEffectWinLose, 1, 2);
  // Title and coins go together: a title with 0 coins, or coins without a title, hides both lines
  // and pays nothing.
  bool withBonus = !textTitle.empty() && valueBonus >= 1;
  if (title) title->SetActive(withBonus);
  if (bonus) bonus->SetActive(withBonus);
  if (withBonus) {
    if (Text* t = Label(title)) t->text = textTitle;
    if (Text* t = Label(bonus))
      t->text = "+" + std::to_string(valueBonus) + " " + AllLanguages::Get("playCoins", indexLanguage);
    AddSaturating(totalCoin, valueBonus);
    SaveCoin();
  }
  PlayBanner(panelTextEffectWinLose, "TextEffectWinLoseRun");
}

}  // namespace dashra
