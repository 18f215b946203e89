/*
 * Runs the menu page and leads from it into a run. Awake finds the scene's nodes by name and
 * shares them through Modules; Start and each later reset go through ResetGame, which restores the
 * menu and builds a new hero, police car and chaser. A tap on play leads by way of the menu's
 * animation to StartMainGame, which arms a short opening scene. UpdateStartSequence, called once
 * per frame, plays that scene out and hands over to the run. Modules::statusGame moves from menu
 * to start to play along the way and guards most entry points.
 */
#include "screens/PageMainGame.hpp"

#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "core/ScreenPage.hpp"
#include "hero/HeroController.hpp"
#include "platform/ADSController.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "progression/CatalogueChoice.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/ChallengeController.hpp"
#include "screens/MissionsController.hpp"
#include "world/CameraController.hpp"
#include "world/EnemyController.hpp"
#include "world/ShadowFixed.hpp"
#include "world/TerrainController.hpp"
#include "world/TerrainInformation.hpp"

namespace dashra {

namespace {

constexpr float kStartMoveSpeed = 7.5f;  // units per second of the hero and chaser during the start sequence

void SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

// Climbs to the ancestor directly below the topmost node and not to the topmost itself: in top >
// scene > rig > page the result is "scene". A page that has no parent returns itself.
Node* PageMainGame::SceneRoot() const {
  Node* n = NodePtr();
  while (n->Parent() && n->Parent()->Parent()) n = n->Parent();
  return n;
}

// Searches from the scene root, so nodes outside the page's own branch are found as well.
Node* PageMainGame::Named(const std::string& name) const {
  return SceneRoot()->Find(name);
}

Text* PageMainGame::Label(const std::string& name) const {
  Node* n = Named(name);
  return n ? n->GetComponent<Text>() : nullptr;
}

// Looked up on each call and not kept, because CreateCharacters replaces the character at every
// reset.
HeroController* PageMainGame::Hero() const {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

// Fills the page's pointers by name. What is not found stays null, and the users of these pointers
// on this page test for that, so a scene may lack some of the boxes.
void PageMainGame::FindSceneObjects() {
  containUIMenu = Named("containUIMenu");
  containUIPlay = Named("containUIPlay");
  // Paired by position with boxNames below: a new box must be added at the same place in both
  // lists, and to CheckNoMessageShow.
  Node** boxes[] = {&mesSetting,       &mesPauseGame,    &mesSaveMeBox,  &mesNotEnoughKey, &mesCountTime,
                    &getSkisBox,       &getKeysBox,      &missionsBox,   &challengeBox,    &listLanguageBox,
                    &rateBox,          &shareFBBox,      &inviteFBBox,   &networkBox,      &roomBox,
                    &findOpponentsBox, &resultOnlineBox, &bonusFirstBox, &loginFBComplte};
  const char* boxNames[] = {"mesSetting",      "mesPauseGame",    "mesSaveMeBox",  "mesNotEnoughKey",
                            "mesCountTime",    "getSkisBox",      "getKeysBox",    "missionsBox",
                            "challengeBox",    "listLanguageBox", "rateBox",       "shareFBBox",
                            "inviteFBBox",     "networkBox",      "roomBox",       "findOpponentsBox",
                            "resultOnlineBox", "bonusFirstBox",   "loginFBComplte"};
  // A box assigned beforehand is kept; only empty pointers are looked up.
  for (size_t i = 0; i < std::size(boxes); ++i)
    if (!*boxes[i]) *boxes[i] = Named(boxNames[i]);
  textTotalSkis = Label("textTotalSkis");
  textTotalKeys = Label("textTotalKeys");
  textSkis = Label("textSkis");
  textKey = Label("textKey");
  parentSkis = Named("parentSkis");
  parentKey = Named("parentKey");
  if (!parentCam) parentCam = NodePtr();  // the page sits on the camera rig
  pauseButton = Named("ButtonPauseGame");
  textTapToPlay = Label("textTapToPlay");
  animator_ = GetNode().GetComponent<Animator>();  // the menu's play and reset animations
}

// Copies the shared nodes into Modules for code that does not know this page. It must run after
// FindSceneObjects, because the save-me, key, bonus and result boxes are taken from the members
// filled there.
void PageMainGame::PublishToHub() {
  using M = Modules;
  M::containMainGame = Named("containMainGame");
  M::containHeroConstruct = Named("containHeroConstruct");
  M::containAchievement = Named("containAchievement");
  M::containShopItem = Named("containShopItem");
  M::containHighScore = Named("containHighScore");
  M::containOpenBox = Named("containOpenBox");
  M::textCoinPlay = Named("textCoinPlay");
  M::textScorePlay = Named("textScorePlay");
  M::textXPointPlay = Named("textXPointPlay");
  M::textHighScore = Named("textHighScore");
  M::containMesItems = Named("containMesItems");
  M::containButtonBuy = Named("containButtonBuy");
  M::containEffectAddPoint = Named("containEffectAddPoint");
  M::panelHighScoreNow = Named("panelHighScoreNow");
  M::panelViewEnemy = Named("panelViewEnemy");
  M::panelGameGuide = Named("panelGameGuide");
  M::panelMissions = Named("panelMissions");
  M::panelChallenge = Named("panelChallenge");
  M::panelBonus = Named("panelBonus");
  M::panelCrackGlass = Named("panelCrackGlass");
  M::panelBGEffectBonus = Named("panelBGEffectBonus");
  M::panelTextEffectBonus = Named("panelTextEffectBonus");
  M::panelTextEffectWinLose = Named("panelTextEffectWinLose");
  M::panelFakeCity = Named("panelFakeCity");
  // A missing node and a node without a particle system both come out as null.
  auto particles = [this](const char* name) -> ParticleSystem* {
    Node* n = Named(name);
    return n ? n->GetComponent<ParticleSystem>() : nullptr;
  };
  M::parSpeedFly = particles("parSpeedFly");
  M::parReborn = particles("parReborn");
  M::parSkisCollider = particles("parSkisCollider");
  M::mesSaveMeBox = mesSaveMeBox;
  M::mesNotEnoughKey = mesNotEnoughKey;
  M::bonusFirstBox = bonusFirstBox;
  M::resultOnlineBox = resultOnlineBox;
  M::parentResultOnline = Named("parentResultOnline");
}

// The lookups come first: publishing uses the boxes found.
void PageMainGame::Awake() {
  Instance = this;
  FindSceneObjects();
  PublishToHub();
  Modules::UpdateValueSensitivity();
  ChangeAllLanguage();
}

void PageMainGame::OnDestroy() {
  // If another page has already taken over as Instance, destroying this one must not clear it.
  if (Instance == this) Instance = nullptr;
}

void PageMainGame::Start() {
  // The counters show the stocks at once; the first pass of the effect still floats them up as a gain.
  UpdateNewTotalSkis();
  UpdateNewTotalKey();
  // First after two seconds, then every two seconds for the life of the page; the method itself
  // does nothing outside the menu.
  InvokeRepeating("EffectAddSkisKeys", 2.0f, 2.0f, [this] { EffectAddSkisKeys(); });
  ResetGame();
}

// Gives the named labels their text in the current language. It is repeatable, so it can serve
// again after the language has changed.
void PageMainGame::ChangeAllLanguage() {
  const std::pair<const char*, const char*> labels[] = {{"textTapToPlay", "menuTapToPlay"},
                                                        {"textButMission", "menuMissions"},
                                                        {"textButChallenge", "menuChallenge"},
                                                        {"textButUpVideo", "menuUpVideo"},
                                                        {"textButTopRun", "menuTopRun"},
                                                        {"textButHero", "menuHero"},
                                                        {"textButShop", "menuShop"},
                                                        {"textButOnline", "menuOnline"},
                                                        {"textShare", "menuShare"},
                                                        {"textInvite", "menuInvite"},
                                                        {"textButApply", "menuApply"},
                                                        {"textButCancel", "menuCancel"},
                                                        {"textFindOpponents", "menuFindOpponents"},
                                                        {"textButRoomList", "menuRoomList"},
                                                        {"textTitleBonusFirst", "playBonusTitle"},
                                                        {"textButtonBonusFirst", "playBonusButton"}};
  for (auto [name, key] : labels) AllLanguages::Show(Label(name), key);
  for (auto [name, key] :
       {std::pair{"textContentBonusFirst", "playBonusContent"}, std::pair{"textNoteGetFree", "menuGetFree"},
        std::pair{"textWaitMoment", "menuWaitMoment"}})
    if (Text* t = Label(name)) {
      AllLanguages::Show(t, key);
      // Set after Show, so that slot b stands whatever font Show may have chosen.
      t->font = FontSlot::b;
    }
  // These two get only the font language here; their words are written elsewhere, such as the
  // guide text at the start of a guided run.
  for (const char* name : {"textNeedKeys", "TextGuide"})
    if (Text* t = Label(name)) t->fontLanguage = Modules::indexLanguage;
}

// Brings the page back to the menu from any state, first at start-up and then between runs. The
// steps build on each other: interface and shared state first, then the track, then the characters
// standing on it, and the automatic start last.
void PageMainGame::ResetGame() {
  if (ADSController::Instance) ADSController::Instance->RequestInterstitial(false);
  if (Modules::parSpeedFly) Modules::parSpeedFly->Stop();
  // Hooks are optional and may be empty, so each is tested before it is called.
  if (Modules::hooks.stopVideoRecording) Modules::hooks.stopVideoRecording();
  if (rateBox) rateBox->SetActive(false);
  if (containUIMenu) containUIMenu->SetActive(true);
  if (containUIPlay) containUIPlay->SetActive(false);
  if (Modules::textCoinPlay)
    if (Text* t = Modules::textCoinPlay->GetComponent<Text>()) t->text = "0";
  Modules::PlayAudioClipLoop(Modules::audioBackgrond, NodePtr());
  if (animator_) {
    // The animator has to be enabled before it can act on the reset trigger.
    animator_->SetEnabled(true);
    animator_->SetTrigger("TriReset");
  }
  for (Node* screen : {Modules::containHeroConstruct, Modules::containAchievement, Modules::containShopItem,
                       Modules::containHighScore, Modules::containOpenBox})
    if (screen) screen->SetActive(false);
  if (Modules::containMainGame) Modules::containMainGame->SetActive(true);
  if (missionsController) missionsController->StartShowMessage(false);
  if (challengeController) challengeController->StartShowMessage(false);
  SetText(textTotalSkis, std::to_string(Modules::totalSkis));
  SetText(textTotalKeys, std::to_string(Modules::totalKey));
  Modules::ResetGame();
  // Must come before CreateCharacters, which hangs the police car on the first segment of the
  // track.
  if (TerrainController* track = TerrainController::Current()) track->ResetTerrain();
  if (CameraController* camera = CameraController::Main()) camera->CallStart();
  CreateCharacters();
  // Kept last because it may start the next run at once, and that needs the new hero and chaser in
  // place.
  CheckTapNow();
}

// Replaces the hero, the police car and the chaser by fresh clones. Each old node is destroyed and
// its pointer cleared before the new one is made, so a missing template leaves null and not a
// stale pointer.
void PageMainGame::CreateCharacters() {
  const float h = Modules::pointHeroTerrain;
  if (parentCam) parentCam->localPosition.y = h;
  // The hero is created 0.3 above the ground height: with a height of 2 it starts at 2.3.
  Vector3 heroPlace{0, h + 0.3f, 0};
  Scene& scene = GetScene();

  if (Modules::mainCharacter) {
    // Nothing may keep following the old model once it is gone.
    if (CameraController* camera = CameraController::Main();
        camera && camera->objectFollow == Modules::mainCharacter)
      camera->SetObjectFollow(nullptr);
    // The shadow is removed through the hero's own component, so this has to happen while the hero
    // still exists.
    if (ShadowFixed* shadow = Modules::mainCharacter->GetComponent<ShadowFixed>()) shadow->RemoveShadow();
    scene.DestroyImmediate(Modules::mainCharacter);
    Modules::mainCharacter = nullptr;
  }
  // Null only when there is nothing to choose from; the menu then stands without a character and
  // Hero() gives null.
  Node* model = ChosenOrFirst(Modules::listHeroUse, Modules::codeHeroUse);
  if (model) {
    Node* parent = Modules::containMainGame ? Modules::containMainGame : &GetNode();
    Node* hero = scene.Instantiate(*model, parent, heroPlace);
    hero->name = "Hero";
    Modules::mainCharacter = hero;
    HeroController* controller = hero->GetComponent<HeroController>();
    if (controller) controller->CallAniMenu(controller->aniActionMenu, 1.0f, true);
    // The chosen board: given to the character and worn on the stage.
    Node* board = ChosenOrFirst(Modules::listSkisUse, Modules::codeSkisUse);
    if (controller && board) {
      controller->mySkis = board;
      Modules::SetModelUseItem(hero, controller->codeBody, board, "Skis", true);
    }
  }

  // A hide left over from the last run would hit the new car: if the menu is back 3 seconds after
  // the start sequence began, the 5-second timer would fire 2 seconds later.
  CancelInvoke("HideCarPolice");
  if (carPolice) {
    scene.DestroyImmediate(carPolice);
    carPolice = nullptr;
  }
  if (policeCar) {
    TerrainController* track = TerrainController::Current();
    Node* firstSegment =
        track && !track->listShowTerrain.empty() ? track->listShowTerrain.front()->NodePtr() : nullptr;
    carPolice = scene.Instantiate(*policeCar, firstSegment ? firstSegment : Modules::containMainGame);
    // The stored point is relative to the ground, so the ground height is added here, as it is for
    // the chaser below.
    carPolice->SetPosition(pointPoliceCar + Vector3{0, h, 0});
  }

  if (createEnemyLeft) {
    scene.DestroyImmediate(createEnemyLeft);
    createEnemyLeft = nullptr;
  }
  if (enemyLeft) {
    Node* parent = Modules::containMainGame ? Modules::containMainGame : &GetNode();
    createEnemyLeft = scene.Instantiate(*enemyLeft, parent, pointStartEnemyLeft + Vector3{0, h, 0});
    if (EnemyController* chaser = createEnemyLeft->GetComponent<EnemyController>())
      chaser->CallAniMenu(chaser->aniIdleStart, 1.0f);
  }
}

// Decides what follows a reset: a run at once, the offer to rate, or just the menu.
void PageMainGame::CheckTapNow() {
  if (Modules::autoTapPlay) {
    // Cleared before use, so the request counts for one run and the next reset stops at the menu.
    Modules::autoTapPlay = false;
    ClickPlayGame(false);
    return;
  }
  // Both conditions must hold: a use count of 3 or more and no answer recorded. The delay leaves
  // the menu visible for a second first.
  if (Modules::totalUseGame >= 3 && Modules::clickRate == 0)
    Invoke("ShowRateBox", 1.0f, [this] { ShowRateBox(); });
}

// A box counts only if it is really visible: one that is active under a hidden parent does not
// block, and a missing box is passed over.
bool PageMainGame::CheckNoMessageShow() const {
  for (Node* box :
       {mesSetting, mesPauseGame, mesSaveMeBox, mesNotEnoughKey, getSkisBox, getKeysBox, missionsBox,
        challengeBox, listLanguageBox, mesCountTime, rateBox, shareFBBox, inviteFBBox, networkBox, roomBox,
        findOpponentsBox, bonusFirstBox, resultOnlineBox, loginFBComplte})
    if (box && box->ActiveInHierarchy()) return false;
  return true;
}

// Arrives a second after it was scheduled, when the player may already have started a run, opened
// another screen or opened a box. In those cases the offer is dropped, not postponed; a later
// reset can schedule it again.
void PageMainGame::ShowRateBox() {
  if (Modules::statusGame != StatusGame::menu) return;
  if (!Modules::containMainGame || !Modules::containMainGame->ActiveInHierarchy()) return;
  if (!containUIMenu || !containUIMenu->ActiveInHierarchy() || !CheckNoMessageShow()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  MessageBox::Open(rateBox);
}

void PageMainGame::ButtonRankingClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ScreenPage::Open(Modules::containAchievement);
}

void PageMainGame::ButtonHeroClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ScreenPage::Open(Modules::containHeroConstruct);
}

void PageMainGame::ButtonShopClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ScreenPage::Open(Modules::containShopItem);
}

void PageMainGame::ButtonSettingClick() {
  // Only over the menu: not during the play animation (the back key), when the run starts under it.
  if (!containUIMenu || !containUIMenu->ActiveInHierarchy()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  MessageBox::Open(mesSetting);
}

// Shows the panels for the targets accepted, an empty string meaning there is none. The challenge
// panel leaves after two seconds; the missions panel has no timer here.
void PageMainGame::ShowMissionsChallenge() {
  if (!Modules::dataMissionsUse.empty()) {
    Modules::UpdateValueMissions();
    if (Modules::panelMissions) Modules::panelMissions->SetActive(true);
  }
  if (!Modules::dataChallengeUse.empty()) {
    Modules::UpdateValueChallenge();
    if (Modules::panelChallenge) Modules::panelChallenge->SetActive(true);
    Invoke("AudoHideChallenge", 2.0f, [this] { AudoHideChallenge(); });
  }
}

void PageMainGame::AudoHideChallenge() {
  if (Modules::panelChallenge) Modules::panelChallenge->SetActive(false);
}

// Floats up the difference since the last pass and lets the counter follow 0.3 seconds later: from
// 5 keys to 8 it shows 3, then the label changes to 8. Changes made during a run are kept for the
// first pass back in the menu, because the old values are not touched in between.
void PageMainGame::EffectAddSkisKeys() {
  if (Modules::statusGame != StatusGame::menu) return;
  if (Modules::totalSkis != oldValueSkis) {
    if (parentSkis) Modules::ShowPanelEffectAddPoint(Modules::totalSkis - oldValueSkis, {}, parentSkis, 0.3f);
    Invoke("UpdateNewTotalSkis", 0.3f, [this] { UpdateNewTotalSkis(); });
    // Updated now and not in the delayed call, so the next pass does not show the same difference
    // twice.
    oldValueSkis = Modules::totalSkis;
  }
  if (Modules::totalKey != oldValueKeys) {
    if (parentKey) Modules::ShowPanelEffectAddPoint(Modules::totalKey - oldValueKeys, {}, parentKey, 0.3f);
    Invoke("UpdateNewTotalKey", 0.3f, [this] { UpdateNewTotalKey(); });
    oldValueKeys = Modules::totalKey;
  }
}

void PageMainGame::UpdateNewTotalSkis() {
  SetText(textSkis, std::to_string(Modules::totalSkis));
}
void PageMainGame::UpdateNewTotalKey() {
  SetText(textKey, std::to_string(Modules::totalKey));
}

void PageMainGame::HideCarPolice() {
  if (carPolice) carPolice->SetActive(false);
}

// The status stays at menu here; it changes only in StartMainGame, at the end of the animation.
// CheckTapNow passes false to start without the tap sound.
void PageMainGame::ClickPlayGame(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
  Modules::PlayAudioClipFree(Modules::audioPoStart, false);
  if (rateBox) rateBox->SetActive(false);
  // Hiding the menu also turns away a rating offer that is still due and a tap on settings, since
  // both look at this node.
  if (containUIMenu) containUIMenu->SetActive(false);
  // The end of the menu's play animation starts the run; without one it starts at once.
  if (animator_ && animator_->controller)
    animator_->SetTrigger("TriPlay");
  else
    StartMainGame();
}

// The status check lets only the first call through, so a repeated call cannot restart the opening
// scene or set the hero's target again.
void PageMainGame::StartMainGame() {
  if (Modules::statusGame != StatusGame::menu) return;
  Modules::statusGame = StatusGame::start;
  SetupCharacterStart();
}

// Prepares the opening scene: the hero is moved to its show point and given its old place as the
// target, the chaser gets a place close behind, and the timer is set.
void PageMainGame::SetupCharacterStart() {
  Modules::PlayAudioClipFree(Modules::audioSurprise, false);
  HeroController* hero = Hero();
  Node* heroNode = Modules::mainCharacter;
  if (heroNode) {
    Modules::RemoveModelUseItem(heroNode, "Skis");
    // Has to be read before the hero is moved on the next line, as this is where it must end up.
    // The board worn on the menu stage has been taken off just before.
    pointHeroTarget = heroNode->Position();
    heroNode->SetPosition({pointShowHero.x, Modules::pointHeroTerrain, pointShowHero.z});
  }
  // Used when there is no hero or its animation reports no length, so the sequence still ends
  // after a second.
  timeAniStart = 1.0f;
  if (hero) {
    for (Node* prop : hero->listObjectHide)
      if (prop) prop->SetActive(false);
    float length = hero->CallAniMenu(hero->aniOhNoMenu, 1.0f, false);
    if (length > 0) timeAniStart = length;
  }
  runTimeAniStart = 0;
  mesAniStart = true;
  if (createEnemyLeft)
    if (EnemyController* chaser = createEnemyLeft->GetComponent<EnemyController>()) {
      chaser->CallAniMenu(chaser->aniIdleStart, 1.0f);
      // The chaser keeps its present height and moves only sideways and along the track.
      pointEnemyLeftTarget = {chaser->pointX, createEnemyLeft->Position().y, chaser->pointZNear};
    }
  Invoke("HideCarPolice", 5.0f, [this] { HideCarPolice(); });
}

// Does nothing until SetupCharacterStart sets the flag. It then moves both figures for the length
// of the hero's animation, and the first call after that time starts the run.
void PageMainGame::UpdateStartSequence() {
  if (!mesAniStart) return;
  if (runTimeAniStart < timeAniStart) {
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02
    // seconds moves 0.15 units. MoveTowards stops at the target and does not overshoot.
    float step = kStartMoveSpeed * Time::deltaTime;
    if (Modules::mainCharacter)
      Modules::mainCharacter->SetPosition(
          Vector3::MoveTowards(Modules::mainCharacter->Position(), pointHeroTarget, step));
    if (createEnemyLeft)
      createEnemyLeft->SetPosition(
          Vector3::MoveTowards(createEnemyLeft->Position(), pointEnemyLeftTarget, step));
    runTimeAniStart += Time::deltaTime;
    return;
  }
  // Cleared first, so the hand-over below happens once per run.
  mesAniStart = false;
  // Time ends the scene, not arrival: in one second the hero covers at most 7.5 units, so with a
  // target 10 away it would still be 2.5 short.
  if (Modules::mainCharacter) Modules::mainCharacter->SetPosition(pointHeroTarget);
  Modules::statusGame = StatusGame::play;
  if (containUIPlay) containUIPlay->SetActive(true);
  // Online runs cannot be paused, so the button is greyed out; ButtonPauseGameClick refuses them
  // as well, for calls that do not come from the button.
  if (pauseButton)
    if (Button* b = pauseButton->GetComponent<Button>()) b->interactable = !Modules::startViewOnline;
  CreateButtonItemBuys();
  SetupCharacterPlay();
  if (Modules::hooks.startRivalBanner) Modules::hooks.startRivalBanner();
  // Both panels are hidden first, because only a normal run shows them again; a guided run starts
  // without them.
  if (Modules::panelMissions) Modules::panelMissions->SetActive(false);
  if (Modules::panelChallenge) Modules::panelChallenge->SetActive(false);
  if (Modules::gameGuide == "YES") {
    if (Modules::startViewOnline) {
      Modules::gameGuide = "NO";  // in memory only: the guided run is due again after a relaunch
      return;
    }
    Modules::SetAllowHoverbike(false);
    if (Modules::panelGameGuide) {
      Modules::panelGameGuide->SetActive(true);
      Modules::ShowGuideText("playSwipeLeft");
    }
    Modules::distanceEnemy = 2;
  } else {
    ShowMissionsChallenge();
  }
}

// Hero and chaser are started independently, so the absence of one does not hold up the other.
void PageMainGame::SetupCharacterPlay() {
  if (HeroController* hero = Hero()) {
    hero->SetupShowMenu(0);
    hero->ReStart();
  }
  if (createEnemyLeft)
    if (EnemyController* chaser = createEnemyLeft->GetComponent<EnemyController>()) chaser->ReStart(true);
}

void PageMainGame::ButtonPauseGameClick() {
  if (Modules::startViewOnline) return;
  // Only a run under way pauses. After a crash the continue offer is due; a pause box under it
  // would outlive the run (and its Home would credit the run a second time).
  const StatusGame s = Modules::statusGame;
  if (s != StatusGame::play && s != StatusGame::flyScene && s != StatusGame::bonusEffect) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  MessageBox::Open(mesPauseGame);
  // Halts everything that runs on scaled time. The early returns above leave the clock alone;
  // whoever ends the pause has to set the scale back.
  Time::timeScale = 0;
}

// Offers a button for each start item in stock. With both in stock the booster sits 120 above the
// head start; with only the booster it takes the lower place, as height is then still 0.
void PageMainGame::CreateButtonItemBuys() {
  float height = 0;
  if (Modules::totalHeadStart >= 1) {
    CallButtonItemBuy(0, 0, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
    height = 120;
  }
  if (Modules::totalScoreBooster >= 1)
    CallButtonItemBuy(0, height, Modules::iconScoreBooster, Modules::totalScoreBooster, "scoreBooster");
  // The head-start button starts locked until the ceiling probe allows the hoverbike. The flag is
  // set the other way first so that the lock pictures follow it.
  Modules::allowUseHoverbike = true;
  Modules::SetAllowHoverbike(false);
}

void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const std::string& iconButton, int totalTime,
                                     const std::string& codeItem) {
  // Without a template or a container no button is made, and the run goes on without the offers.
  if (!buttonItemBuyTemplate || !Modules::containButtonBuy) return;
  Node* button = GetScene().Instantiate(*buttonItemBuyTemplate, Modules::containButtonBuy, {});
  button->name = codeItem;
  // Set after the clone has its parent, so the offset counts from the button container.
  button->localPosition = {pointX, pointY, 0};
  button->SetActive(true);
  if (ButtonItemBuy* item = button->GetComponent<ButtonItemBuy>()) item->codeItem = codeItem;
  if (Node* icon = button->Find("Icon"))
    if (Image* image = icon->GetComponent<Image>()) image->sprite = iconButton;
  if (Node* number = button->Find("Number")) SetText(number->GetComponent<Text>(), std::to_string(totalTime));
  if (Animator* a = button->GetComponent<Animator>()) a->SetTrigger("TriOpen");
}

// Rebuilds the buttons from the present stock, so an item that has run out loses its button. It
// also locks the hoverbike again, because CreateButtonItemBuys ends with that.
void PageMainGame::ReCreateButtonItemBuys() {
  if (Modules::containButtonBuy) {
    std::vector<Node*> buttons;
    // The children are copied to a list of their own first, since destroying one changes the
    // container being walked.
    for (auto& child : Modules::containButtonBuy->Children()) buttons.push_back(child.get());
    for (Node* b : buttons) GetScene().DestroyImmediate(b);
  }
  CreateButtonItemBuys();
}

}  // namespace dashra
