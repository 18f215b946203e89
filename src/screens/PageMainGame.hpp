#pragma once
// The main page: the menu and the in-run interface, host of every other screen (as containers
// shown one at a time) and of the pop-up boxes. It publishes the shared scene objects to the hub,
// returns to the menu (ResetGame), sets up the menu stage, starts a run (menu tap, start sequence,
// entering play), pauses it, creates the in-run item buttons and keeps the menu counters.
//
// Its scene objects are found by name in the main scene when the page wakes (the names of the
// hub fields and of the page fields below), so a layout only has to name them.

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Animator;
class ChallengeController;
class HeroController;
class MissionsController;
class Node;
class Text;

class PageMainGame : public ComponentOf<PageMainGame> {
 public:
  static inline PageMainGame* Instance = nullptr;

  // Groups of the main screen.
  Node *containUIMenu = nullptr, *containUIPlay = nullptr;
  // Pop-up boxes (all hidden at start).
  Node *mesSetting = nullptr, *mesPauseGame = nullptr, *mesSaveMeBox = nullptr, *mesNotEnoughKey = nullptr,
       *mesCountTime = nullptr, *getSkisBox = nullptr, *getKeysBox = nullptr, *missionsBox = nullptr,
       *challengeBox = nullptr, *listLanguageBox = nullptr, *rateBox = nullptr, *shareFBBox = nullptr,
       *inviteFBBox = nullptr, *networkBox = nullptr, *roomBox = nullptr, *findOpponentsBox = nullptr,
       *resultOnlineBox = nullptr, *bonusFirstBox = nullptr, *loginFBComplte = nullptr;
  // The missions and challenge boxes' behaviours, refreshed at each return to the menu.
  MissionsController* missionsController = nullptr;
  ChallengeController* challengeController = nullptr;
  // Menu counters and where their "+n" effects rise.
  Text *textTotalSkis = nullptr, *textTotalKeys = nullptr, *textSkis = nullptr, *textKey = nullptr;
  Node *parentSkis = nullptr, *parentKey = nullptr;
  int oldValueSkis = 0, oldValueKeys = 0;
  // The menu stage: police car and chaser templates, their instances and base positions.
  Node *policeCar = nullptr, *carPolice = nullptr, *enemyLeft = nullptr, *createEnemyLeft = nullptr;
  Vector3 pointPoliceCar{3.5f, 0, -9}, pointStartEnemyLeft{-2.5f, 0, -7};
  Node* parentCam = nullptr;  // the camera rig
  // The start sequence: the hero walks from its start spot (x and depth of pointShowHero) back to
  // its menu place while the chaser comes into view.
  Vector3 pointShowHero{0, 0, -3};
  Vector3 pointHeroTarget, pointEnemyLeftTarget;
  float timeAniStart = 1.0f;  // seconds: the length of the hero's start animation
  float runTimeAniStart = 0;
  bool mesAniStart = false;
  // Templates and the page's own widgets.
  Node* buttonItemBuyTemplate =
      nullptr;  // in-run item button ("Icon", "Number", "IconLock"), set by the scene
  Node* pauseButton = nullptr;
  Text* textTapToPlay = nullptr;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Menu and navigation.
  void ResetGame();
  void ChangeAllLanguage();
  void CreateCharacters();
  void ShowRateBox();
  bool CheckNoMessageShow() const;
  void ButtonRankingClick();
  void ButtonHeroClick();
  void ButtonShopClick();
  void ButtonSettingClick();
  void ShowMissionsChallenge();
  void AudoHideChallenge();
  void EffectAddSkisKeys();
  void UpdateNewTotalSkis();
  void UpdateNewTotalKey();
  void HideCarPolice();

  // The run.
  void ClickPlayGame(bool playAudio);
  void CheckTapNow();
  void StartMainGame();
  void SetupCharacterStart();
  void SetupCharacterPlay();
  void ButtonPauseGameClick();
  // Advances the start sequence; run every frame after the keys.
  void UpdateStartSequence();

  // In-run item buttons.
  void CreateButtonItemBuys();
  void CallButtonItemBuy(float pointX, float pointY, const std::string& iconButton, int totalTime,
                         const std::string& codeItem);
  void ReCreateButtonItemBuys();

  HeroController* Hero() const;

 private:
  void FindSceneObjects();
  void PublishToHub();
  Node* SceneRoot() const;
  Node* Named(const std::string& name) const;
  Text* Label(const std::string& name) const;

  Animator* animator_ = nullptr;
};

}  // namespace dashra
