/*
 * Finds the page's nodes by name, attaches the game's components to them and connects buttons,
 * boxes and static hooks with callbacks. WireMainPage runs the steps in a fixed order: the shared
 * box machines come first, since later steps put their open and back actions on them, and the pass
 * that disables unanswered controls comes last. Missing screens and many missing boxes are
 * skipped. Handlers stored in components belong to the page, whereas the static hooks of the hub,
 * the hero, the track and others hold pointers into it until Clear empties them.
 */
#include "app/SceneWiring.hpp"

#include "app/RaceWiring.hpp"
#include "app/WiringLookup.hpp"

#include <functional>
#include <memory>
#include <string>

#include "core/GameServices.hpp"
#include "core/MessageBox.hpp"
#include "core/MessagePauseGame.hpp"
#include "core/MessageSaveMe.hpp"
#include "core/MessageTimeCount.hpp"
#include "core/Modules.hpp"
#include "core/ScreenPage.hpp"
#include "core/UpdateCountTime.hpp"
#include "hero/HeroController.hpp"
#include "hero/SwipeInput.hpp"
#include "online/GetCountryPlayer.hpp"
#include "online/LoadListEnemy.hpp"
#include "online/LoginFBComplte.hpp"
#include "online/PageAchievement.hpp"
#include "online/PageHighScore.hpp"
#include "online/RivalBanner.hpp"
#include "platform/FacebookController.hpp"
#include "platform/RewardedButtonGate.hpp"
#include "platform/VideoRecordControls.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/InputField.hpp"
#include "platform/engine/ModelView.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PointerArea.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/AnalyticsService.hpp"
#include "platform/services/Browser.hpp"
#include "progression/ButtonBuyItem.hpp"
#include "progression/ButtonDownItem.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "progression/ButtonUpgradesItem.hpp"
#include "progression/BuyItemController.hpp"
#include "progression/CooldownKey.hpp"
#include "progression/CooldownSkis.hpp"
#include "progression/ListCharacterUse.hpp"
#include "progression/PageOpenMysteryBox.hpp"
#include "progression/TextLoading.hpp"
#include "progression/UpgradesController.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/BackKeyButton.hpp"
#include "screens/ChallengeController.hpp"
#include "screens/EffectUpScore.hpp"
#include "screens/MessageBuyKeys.hpp"
#include "screens/MessageListLanguage.hpp"
#include "screens/MessageRate.hpp"
#include "screens/MessageSetting.hpp"
#include "screens/MissionsController.hpp"
#include "screens/PageConstructHero.hpp"
#include "screens/PageMainGame.hpp"
#include "screens/PageShopItems.hpp"
#include "world/CurvedController.hpp"
#include "world/EnemyController.hpp"
#include "world/HighItemsController.hpp"
#include "world/RotateZModels.hpp"
#include "world/ShadowFixed.hpp"
#include "world/TerrainController.hpp"

namespace dashra {

namespace {

// The page's boxes with their close buttons.
struct BoxClose {
  const char* box;
  const char* close;  // nullptr: the box has no close button of its own
};
// Being listed here is what gives a box its MessageBox in WireBoxMachines. Several functions below
// use Machine(box) without testing the result, so a box they wire has to keep its entry. An entry
// with a close name also gets a ready-made close action for that button and the back key.
constexpr BoxClose kBoxes[] = {
    {"mesPauseGame", nullptr},
    {"mesCountTime", nullptr},
    {"mesSaveMeBox", nullptr},
    {"mesNotEnoughKey", nullptr},
    {"bonusFirstBox", nullptr},
    {"mesSetting", "ButtonCloseMessage"},
    {"listLanguageBox", "ButtonClose"},
    {"getSkisBox", nullptr},  // the reward timers close themselves (WireRewardBoxes)
    {"getKeysBox", nullptr},
    {"missionsBox", nullptr},  // closed by their controllers (WireDailyBoxes)
    {"challengeBox", nullptr},
    {"rateBox", "ButtonClose"},
    {"shareFBBox", "ButtonClose"},
    {"inviteFBBox", "ButtonClose"},
    {"loginFBComplte", nullptr},    // LoginFBComplte closes itself (WireResults)
    {"findOpponentsBox", nullptr},  // closes through MessageFindOpponent (RaceWiring)
    {"networkBox", nullptr},        // MessageNetwork and MessageRoom close themselves (RaceWiring)
    {"roomBox", nullptr},
    {"resultOnlineBox", nullptr},
};

// The menu's buttons that open a box.
struct MenuBox {
  const char* button;
  const char* box;
};
// The button is searched for inside containUIMenu and the box on the whole page. WirePageControls
// gives each pair the same action, so a new menu box needs an entry here and one in kBoxes.
constexpr MenuBox kMenuBoxes[] = {
    {"ButtonSkisMenu", "getSkisBox"},     {"ButtonKeyMenu", "getKeysBox"},
    {"ButtonMissions", "missionsBox"},    {"ButtonChallenge", "challengeBox"},
    {"ButtonOnline", "findOpponentsBox"}, {"ButtonInviteFacebook", "inviteFBBox"},
};

// These screens share the Home, Rank and Play wiring in WirePageControls.
constexpr const char* kScreens[] = {"containHeroConstruct", "containAchievement", "containShopItem"};

using wiring::Get;
using wiring::OnClick;

void PlayButtonSound() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

// Every box gets the shared box machine; a box with a close button closes with it and with the
// back key.
void WireBoxMachines(Node& page) {
  for (const BoxClose& entry : kBoxes) {
    Node* box = page.Find(entry.box);
    if (!box) continue;
    auto* machine = box->AddComponent<MessageBox>();
    // The box has its machine by now but no way to close yet. The function that wires its
    // controller sets onBack where the back key should do something.
    if (!entry.close) continue;
    auto close = [box] {
      PlayButtonSound();
      MessageBox::Close(box);
    };
    OnClick(box, entry.close, close);
    // Button and back key share one closure, so both play the sound and close the box alike. A
    // later step may still replace onBack.
    machine->onBack = close;
  }
}

// Gives null both for a missing box and for a box without a machine.
MessageBox* Machine(Node* box) {
  return box ? box->GetComponent<MessageBox>() : nullptr;
}

// Wires the boxes that appear during a run: continue, countdown, pause, too few keys and
// first-game bonus. countdownNumber is the node that shows the counting figure and may be null.
void WireRunBoxes(Node& page, Node* countdownNumber) {
  Node* saveMe = page.Find("mesSaveMeBox");
  if (saveMe) {
    // The continue box has no back action: the back key does nothing while it is open.
    auto* box = saveMe->AddComponent<MessageSaveMe>();
    box->iconCooldown = Get<Image>(saveMe, "iconCooldown");
    box->textSaveMe = Get<Text>(saveMe, "textSaveMe");
    box->textButUpVideo = Get<Text>(saveMe, "textButUpVideo");
    box->textKey = Get<Text>(saveMe, "textKey");
    box->totalTextKey = Get<Text>(saveMe, "totalTextKey");
    box->butShareVideo = Get<Button>(saveMe, "butShareVideo");
    // The continue box keeps a pointer to the too-few-keys box, whose own wiring follows further
    // down. Just the node is needed here, so the order of the two does not matter.
    box->mesNotEnoughKey = page.Find("mesNotEnoughKey");
    OnClick(saveMe, "ButtonSaveMe", [box] { box->ButtonSaveMeClick(); });
    OnClick(saveMe, "PanelOutside", [box] { box->PanelOutsideClick(); });
  }
  // Looked up before the pause box, which stores this node as its countdown. It stays null there
  // when the page has none.
  Node* countTime = page.Find("mesCountTime");
  if (countTime) {
    auto* count = countTime->AddComponent<MessageTimeCount>();
    count->textStartIn = Get<Text>(countTime, "textStartIn");
    count->effectTimeShow = countdownNumber;
    // The number is handed in from outside and may already carry the component, so it is added
    // only when absent and a second one cannot run on the same node.
    if (countdownNumber && !countdownNumber->GetComponent<UpdateCountTime>())
      countdownNumber->AddComponent<UpdateCountTime>();
  }
  if (Node* pause = page.Find("mesPauseGame")) {
    auto* box = pause->AddComponent<MessagePauseGame>();
    box->mesCountTime = countTime;
    box->textButHome = Get<Text>(pause, "textGoHome");
    box->textButUpVideo = Get<Text>(pause, "textButUpVideo");
    OnClick(pause, "ButtonClose", [box] { box->ButtonCloseClick(); });
    OnClick(pause, "ButtonHome", [box] { box->ButtonHomeClick(); });
    MessageBox* machine = Machine(pause);
    // The labels are set at each opening, so the box shows the language chosen at that time.
    machine->onOpen = [box] { box->UpdateLanguages(); };
    machine->onBack = [box] { box->ButtonCloseClick(); };  // the back key resumes
  }
  if (Node* keys = page.Find("mesNotEnoughKey")) {
    auto* box = keys->AddComponent<MessageBuyKeys>();
    box->textTotalKeySave = Get<Text>(keys, "textTotalKeySave");
    box->textNeedKeys = Get<Text>(keys, "textNeedKeys");
    OnClick(keys, "ButtonApply", [box] { box->ButtonApplyClick(); });
    OnClick(keys, "ButtonCancel", [box] { box->ButtonCancelClick(); });
    MessageBox* machine = Machine(keys);
    machine->onOpen = [box] { box->StartShowMessage(); };
    machine->onBack = [box] { box->ButtonCancelClick(); };
  }
  // The bonus box is listed without a close name because its closing does more than the shared
  // action: it also calls HandleGameOver. Button and back key both get this version, so neither
  // can leave the run unfinished.
  if (Node* bonus = page.Find("bonusFirstBox")) {
    // Closing the first-game bonus ends the run it came with.
    auto close = [bonus] {
      PlayButtonSound();
      MessageBox::Close(bonus);
      Modules::HandleGameOver();
    };
    OnClick(bonus, "ButtonCloseBox", close);
    Machine(bonus)->onBack = close;
  }
}

void WireMenuBoxes(Node& page) {
  if (Node* rate = page.Find("rateBox")) {
    auto* box = rate->AddComponent<MessageRate>();
    box->textTitle = Get<Text>(rate, "textTitle");
    box->textNote = Get<Text>(rate, "textNote");
    box->textButton = Get<Text>(rate, "textButton");
    OnClick(rate, "ButtonRate", [box] { box->ButtonRateClick(); });
    // Only the filling at opening is added. The close button and the back key already work through
    // the box table.
    Machine(rate)->onOpen = [box] { box->StartShowMessage(); };
  }
}

// The hoverboard and key boxes: filled as they open, closed (with the back key too) by their own
// close, which also stops their per-second update.
void WireRewardBoxes(Node& page) {
  // Wires one reward box. Both controllers derive from RewardTimerBox, and the boxes differ here
  // just in the names of two labels: the count shown in the menu and the owned total inside the
  // box.
  auto wire = [&page](RewardTimerBox* timer, const char* menuCount, const char* owned) {
    Node* box = &timer->GetNode();
    timer->messageBox = box;
    timer->runProgress = Get<Image>(box, "runProgress");
    // This label lies in the menu and not in the box, so the timer can keep the menu's count in
    // step with what it gives out.
    timer->textNumMenu = Get<Text>(page.Find("containUIMenu"), menuCount);
    timer->textTitle = Get<Text>(box, "textTitle");
    timer->textInfo = Get<Text>(box, "textInfo");
    timer->textStatus = Get<Text>(box, "textStatus");
    timer->textOwned = Get<Text>(box, owned);
    // The name of this button is also listed in kRewardedButtons, so WireRewardedOffers puts a
    // gate on the same button later.
    OnClick(box, "ButtonViewAds", [timer] { timer->ButtonViewAdsClick(); });
    OnClick(box, "ButtonClose", [timer] { timer->ButtonCloseClick(); });
    MessageBox* machine = Machine(box);
    machine->onOpen = [timer] { timer->ShowMessageBox(); };
    machine->onBack = [timer] { timer->ButtonCloseClick(); };
  };
  if (Node* box = page.Find("getSkisBox"))
    wire(box->AddComponent<CooldownSkis>(), "textSkis", "textTotalSkis");
  if (Node* box = page.Find("getKeysBox")) wire(box->AddComponent<CooldownKey>(), "textKey", "textTotalKeys");
}

// What a social box shows when the player could not log in: "not logged in" in its note, the box
// opened again when it has closed meanwhile.
std::function<void()> ShowNotLoggedIn(Node* box) {
  // Returns the action instead of running it, because a refusal may come long after the click. The
  // order inside matters: opening a social box fills textNote with its usual text through onOpen,
  // so the message is written after Open and not before it.
  return [box] {
    if (!box->ActiveInHierarchy()) MessageBox::Open(box);
    AllLanguages::Show(Get<Text>(box, "textNote"), "menuNotLoggedIn");
  };
}

// The button of a social box: asks the network through request(onRefused); the box closes unless
// the network refused at once.
void AskSocial(Node* box, const std::function<void(std::function<void()>)>& request) {
  PlayButtonSound();
  // The flag is shared with the callback because the network may answer after this function has
  // returned, when a local variable would be gone.
  auto refused = std::make_shared<bool>(false);
  request([refused, shown = ShowNotLoggedIn(box)] {
    *refused = true;
    shown();
  });
  // Two cases meet here. A refusal during request has already set the flag, so the box stays open
  // with its message. With no refusal yet the box closes, and a later one opens it again through
  // ShowNotLoggedIn.
  if (!*refused) MessageBox::Close(box);
}

std::string ShareText() {
  // The language and the total are read when the player shares, so the text fits the moment of the
  // click. The cast drops any fraction: a total of 1234.7 is written as 1234.
  const int language = Modules::indexLanguage;
  return AllLanguages::Get("menuInforDetail", language) + ". " +
         AllLanguages::Get("menuInforStart", language) + " " +
         std::to_string(static_cast<long long>(Modules::totalScore)) + " " +
         AllLanguages::Get("menuInforEnd", language);
}

// The share and invitation boxes: title, note and button in the player's language as they open;
// their button asks the social network, logging the player in first.
void WireSocialBoxes(Node& page) {
  Node* share = page.Find("shareFBBox");
  Node* invite = page.Find("inviteFBBox");
  // One missing box leaves both unwired, including the menu's share button further down.
  if (!share || !invite) return;
  // Captures nothing, so it can be copied into both onOpen callbacks and used long after this
  // function has ended.
  auto fill = [](Node* box, const char* title, const char* note, const char* button) {
    AllLanguages::Show(Get<Text>(box, "textTitle"), title);
    AllLanguages::Show(Get<Text>(box, "textNote"), note);
    if (Text* label = Get<Text>(box, "textNote")) label->font = FontSlot::b;
    AllLanguages::Show(Get<Text>(box, "textButton"), button);
  };
  Machine(share)->onOpen = [share, fill] { fill(share, "menuShare", "menuNoteShare", "menuButtonShare"); };
  Machine(invite)->onOpen = [invite, fill] {
    fill(invite, "menuInvite", "menuNoteInvite", "menuButtonInvite");
  };
  OnClick(share, "ButtonShare", [share] {
    AskSocial(share, [](std::function<void()> onRefused) { Modules::ClickShareFB(ShareText(), onRefused); });
  });
  OnClick(invite, "ButtonInvite", [invite] {
    AskSocial(invite, [](std::function<void()> onRefused) {
      FacebookController* social = Modules::facebookController;
      // Without a controller the refusal is reported on the spot. AskSocial sees the flag set
      // before request returns and leaves the invitation box open with the message.
      if (!social) return onRefused();
      const int language = Modules::indexLanguage;
      social->InviteFriends(AllLanguages::Get("menuMessageInvite", language),
                            AllLanguages::Get("menuTitleInvite", language), Modules::RewardInviteFB,
                            onRefused);
    });
  });
  // Once the sharing reward is owned, the menu's button shares at once.
  OnClick(page.Find("containUIMenu"), "ButtonShareFacebook", [share] {
    PlayButtonSound();
    // On the direct path the share box is not open. If the network refuses, ShowNotLoggedIn opens
    // it to have a place for the message.
    if (Modules::CheckReceivedFB())
      Modules::ClickShareFB(ShareText(), ShowNotLoggedIn(share));
    else
      MessageBox::Open(share);
  });
}

// The missions and challenge boxes: their controllers wait for the server on the box canvas, which
// stays up while the boxes are closed; opening a box sets its texts, its buttons and the back key
// answer through the controller.
void WireDailyBox(DailyOfferBox& controller, Node* box) {
  controller.messageBox = box;
  controller.parentContent = box->Find("parentContent");
  controller.imageButApplyCancel = Get<Image>(box, "imageButApplyCancel");
  // The layout draws the button in its apply colour.
  if (controller.imageButApplyCancel) controller.colorApply = controller.imageButApplyCancel->color;
  // Each pair holds the address of a label member and the name of its node. The first entry spells
  // out std::pair so that the type of the whole list can be deduced from it.
  for (auto [field, name] : {std::pair{&controller.textTitle, "textTitle"},
                             {&controller.textInfo, "textInfo"},
                             {&controller.textNote, "textNote"},
                             {&controller.textNoContent, "textNoContent"},
                             {&controller.textApplyCancel, "textApplyCancel"}})
    *field = Get<Text>(box, name);
  OnClick(box, "imageButApplyCancel", [&controller] { controller.ButtonApplyCancelClick(); });
  OnClick(box, "ButtonClose", [&controller] { controller.ButtonCloseClick(); });
  MessageBox* machine = Machine(box);
  machine->onOpen = [&controller] { controller.UpdateLanguage(); };
  machine->onBack = [&controller] { controller.ButtonCloseClick(); };
}

void WireDailyBoxes(Node& page, PageMainGame& main) {
  Node* holder = page.Find("CanvasBoxes");
  // Without a box canvas the controllers go on the main page's node, so they still sit outside the
  // boxes they open and close.
  if (!holder) holder = main.NodePtr();
  if (Node* box = page.Find("missionsBox")) {
    auto* missions = holder->AddComponent<MissionsController>();
    WireDailyBox(*missions, box);
    missions->iconRequire = Get<Image>(box, "iconRequire");
    missions->iconResult = Get<Image>(box, "iconResult");
    missions->numRequire = Get<Text>(box, "numRequire");
    missions->numResult = Get<Text>(box, "numResult");
    // The page gets the controller as well, so that it can reach it without searching the canvas.
    main.missionsController = missions;
  }
  if (Node* box = page.Find("challengeBox")) {
    auto* challenge = holder->AddComponent<ChallengeController>();
    WireDailyBox(*challenge, box);
    challenge->textValueText = Get<Text>(box, "textValueText");
    main.challengeController = challenge;
  }
}

void WireSettingsBoxes(Node& page, PageMainGame& main) {
  Node* setting = page.Find("mesSetting");
  // The language list is wired at the end of this function, so a page without the settings box
  // gets no language list either.
  if (!setting) return;
  auto* box = setting->AddComponent<MessageSetting>();
  // Binds the value and caption labels by name, in the same way as WireDailyBox. A new label needs
  // a member and one more pair here.
  for (auto [field, name] : {std::pair{&box->valueLanguage, "valueLanguage"},
                             {&box->valueVolumeBG, "valueVolumeBG"},
                             {&box->valueVolumeAT, "valueVolumeAT"},
                             {&box->valueReducedEffect, "valueReducedEffect"},
                             {&box->valueSkyEffect, "valueSkyEffect"},
                             {&box->valueCountryEnemy, "valueCountryEnemy"},
                             {&box->valueCurvedWorld, "valueCurvedWorld"},
                             {&box->valueVideoRecording, "valueVideoRecording"},
                             {&box->textTitle, "textTitle"},
                             {&box->textLanguage, "textLanguage"},
                             {&box->textBGMusic, "textBGMusic"},
                             {&box->textAGMusic, "textAGMusic"},
                             {&box->textLevelEffect, "textLevelEffect"},
                             {&box->textSkyEffect, "textSkyEffect"},
                             {&box->textSensitivity, "textSensitivity"},
                             {&box->textCompetitor, "textCompetitor"},
                             {&box->textCurvedWorld, "textCurvedWorld"},
                             {&box->textVideoRecording, "textVideoRecording"},
                             {&box->textButtonPrivacyPolicy, "textButtonPrivacyPolicy"},
                             {&box->textButtonQuitGame, "textButtonQuitGame"}})
    *field = Get<Text>(setting, name);
  box->iconFlag = Get<Image>(setting, "iconFlag");
  box->sliderSensitivity = Get<Slider>(setting, "sliderSensitivity");
  box->listLanguages = page.Find("listLanguageBox");
  // The same node that the hero's playMusic hook uses for its loop, so the settings box and the
  // hook deal with one music source.
  box->musicHolder = main.NodePtr();
  std::vector<CurvedController*> bends = page.GetComponentsInChildren<CurvedController>(true);
  // The first bend controller found under the page is the one the setting switches. With none the
  // pointer is null.
  box->curvedWorld = bends.empty() ? nullptr : bends.front();
  OnClick(setting, "ButtonLanguage", [box] { box->ButtonLanguageClick(); });
  OnClick(setting, "ButtonVolumeBG", [box] { box->ButtonVolumeBGClick(); });
  OnClick(setting, "ButtonVolumeAT", [box] { box->ButtonVolumeATClick(); });
  OnClick(setting, "ButtonReducedEffects", [box] { box->ButtonReducedEffects(); });
  OnClick(setting, "ButtonCountryEnemy", [box] { box->ButtonCountryEnemy(); });
  OnClick(setting, "ButtonCurvedWorld", [box] { box->ButtonCurvedWorld(); });
  OnClick(setting, "ButtonVideoRecording", [box] { box->ButtonVideoRecording(); });
  // Setting onValueChanged also keeps the slider usable, since DisableUnanswered turns off sliders
  // without a handler.
  if (box->sliderSensitivity)
    box->sliderSensitivity->onValueChanged = [box](float value) { box->SliderSensitivity(value); };
  OnClick(setting, "ButtonPrivacyPolicy", [] {
    // The browser is looked up on the click, and without one the click has no effect.
    if (GameServices::browser) GameServices::browser->Open(GameServices::privacyPolicyUrl);
  });
  OnClick(setting, "ButtonQuitGame", [] {
    PlayButtonSound();
    if (GameServices::quitApplication) GameServices::quitApplication();
  });
  Machine(setting)->onOpen = [box] { box->StartShowMessage(); };

  Node* languages = box->listLanguages;
  if (!languages) return;
  auto* list = languages->AddComponent<MessageListLanguage>();
  list->textTitle = Get<Text>(languages, "textTitle");
  list->itemTemplate = languages->Find("Item");
  // Finds the component that WireRunBoxes attached earlier. If the settings were wired first, this
  // would be null and the pause box would miss its language update.
  MessagePauseGame* pause = Get<MessagePauseGame>(&page, "mesPauseGame");
  // A new language has to reach texts that are already on the screen: the settings box under the
  // list, the page itself and the pause box. Boxes that fill themselves in onOpen pick it up when
  // they next open.
  list->onLanguageChanged = [box, &main, pause] {
    box->StartShowMessage();
    main.ChangeAllLanguage();
    if (pause) pause->UpdateLanguages();
  };
  Machine(languages)->onOpen = [list] { list->StartShowMessage(); };
}

// Connects input that is not tied to one box: swipes and keys, the touch area, the animator's
// start event, the menu and the secondary screens.
void WirePageControls(Node& page, PageMainGame& main) {
  auto* swipe = main.GetNode().AddComponent<SwipeInput>();
  Node* boxes = page.Find("CanvasBoxes");
  // The page answers the opposite question, whether no message is shown, hence the negation.
  swipe->isAnyDialogOpen = [&main] { return !main.CheckNoMessageShow(); };
  swipe->openPauseBox = [&main] { main.ButtonPauseGameClick(); };
  swipe->openSettingsBox = [&main] { main.ButtonSettingClick(); };
  // The back key is passed to the box canvas, where the onBack actions set in this file and in
  // RaceWiring give the answer.
  swipe->backInDialog = [boxes] { MessageBox::Back(boxes); };
  swipe->afterKeys = [&main] { main.UpdateStartSequence(); };
  // The touch area only forwards presses. Down, held and up all go to the same SwipeInput, which
  // can follow one gesture from start to end.
  if (PointerArea* area = Get<PointerArea>(&page, "TouchArea")) {
    area->onDown = [swipe] { swipe->InputButtonDown(); };
    area->onHeld = [swipe] { swipe->InputButtonStay(); };
    area->onUp = [swipe] { swipe->InputButtonUp(); };
  }
  if (Animator* animator = main.GetNode().GetComponent<Animator>())
    animator->AddEventListener([&main](const std::string& event, const std::string&) {
      // The start animation announces its moment through this event, and that moment starts the
      // game proper. Events with other names are ignored.
      if (event == "StartMainGame") main.StartMainGame();
    });

  Node* menu = page.Find("containUIMenu");
  OnClick(menu, "ButtonPlay", [&main] { main.ClickPlayGame(true); });
  OnClick(menu, "ButtonSetting", [&main] { main.ButtonSettingClick(); });
  OnClick(menu, "ButtonRanking", [&main] { main.ButtonRankingClick(); });
  OnClick(menu, "ButtonHero", [&main] { main.ButtonHeroClick(); });
  OnClick(menu, "ButtonShop", [&main] { main.ButtonShopClick(); });
  // The box is looked up once at wiring, and each callback keeps its own copy of the pointer.
  for (const MenuBox& entry : kMenuBoxes) {
    Node* box = page.Find(entry.box);
    OnClick(menu, entry.button, [box] {
      PlayButtonSound();
      MessageBox::Open(box);
    });
  }
  OnClick(page.Find("containUIPlay"), "ButtonPauseGame", [&main] { main.ButtonPauseGameClick(); });
  // The secondary screens' Home (also the back key) and Play go back to the menu; Rank opens the
  // leaderboards.
  for (const char* name : kScreens) {
    Node* screen = page.Find(name);
    OnClick(screen, "ButtonGoHome", [&main] {
      PlayButtonSound();
      main.ResetGame();
    });
    OnClick(screen, "ButtonRank", [] {
      PlayButtonSound();
      ScreenPage::Open(Modules::containAchievement);
    });
    // The back key needs a Home button to stand in for, so a screen without one gets no
    // BackKeyButton.
    if (Button* home = Get<Button>(screen, "ButtonGoHome")) {
      auto* back = screen->AddComponent<BackKeyButton>();
      back->button = home;
      // The component also knows the box canvas, which lies outside the screen.
      back->boxes = page.Find("CanvasBoxes");
    }
    OnClick(screen, "ButtonPlay", [&main] {
      Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
      // Set before the reset, so that ResetGame and what it calls already find the flag on.
      Modules::autoTapPlay = true;
      main.ResetGame();
    });
  }
}

// The shop: its page on the screen's camera, the tabs, and every row's controller and buttons. A row's
// codeItem is the number at the end of its name.
void WireShop(Node& page) {
  Node* screen = page.Find("containShopItem");
  Node* camera = screen ? screen->Find("MainCamera") : nullptr;
  // The page component sits on the screen's camera, so without the screen or its camera nothing of
  // the shop is wired. The other screens below follow the same rule.
  if (!camera) return;
  auto* shop = camera->AddComponent<PageShopItems>();
  shop->screen = screen;
  shop->panelBuyItem = screen->Find("panelBuyItem");
  shop->panelUpgrades = screen->Find("panelUpgrades");
  shop->textCoin = Get<Text>(screen, "textCoin");
  shop->textKey = Get<Text>(screen, "textKey");
  if (Text* best = Get<Text>(screen, "textHighScore")) {
    shop->textHighScore = best->GetNode().AddComponent<EffectUpScore>();
    shop->textHighScore->label = best;
  }
  shop->tabBuyItem = Get<Image>(screen, "ButtonBuyItem");
  shop->tabUpgrades = Get<Image>(screen, "ButtonUpgrades");
  // The layout's tab colours are recorded before ShowTab runs for the first time, so they are the
  // drawn colours and not those of a tab state.
  if (shop->tabBuyItem) shop->colorTabBuyItem = shop->tabBuyItem->color;
  if (shop->tabUpgrades) shop->colorTabUpgrades = shop->tabUpgrades->color;
  shop->ShowTab(true);
  OnClick(screen, "ButtonBuyItem", [shop] { shop->ButtonBuyItemClick(); });
  OnClick(screen, "ButtonUpgrades", [shop] { shop->ButtonUpgradesClick(); });

  // Cuts the prefix off and reads the rest as a number: UpgradeRow12 loses ten characters and
  // gives 12. Callers check the prefix first, because substr throws when the name is shorter than
  // the prefix.
  auto codeOf = [](const std::string& name, const std::string& prefix) {
    return Modules::IntParseFast(name.substr(prefix.size()));
  };
  // Gives a row its expand button. The component also gets the row's parent, through which it can
  // reach the neighbouring rows.
  auto expanding = [](Node& row) {
    auto* down = row.AddComponent<ButtonDownItem>();
    down->listItems = row.Parent();
    OnClick(&row, "ButDown", [down] { down->ButtonClick(); });
  };
  // Both lists go through the same loop. What a row becomes depends on its name and not on the
  // list it stands in.
  for (const char* listName : {"ListUpgrades", "ListBuyItem"}) {
    Node* content = screen->Find(listName) ? screen->Find(listName)->Find("Content") : nullptr;
    if (!content) continue;
    for (auto& child : content->Children()) {
      Node& row = *child;
      const std::string name = row.name;
      Text* note = Get<Text>(&row, "textNote");
      // rfind with position 0 looks at the start of the name alone, so this is a prefix test.
      if (name.rfind("UpgradeRow", 0) == 0) {
        auto* upgrade = row.AddComponent<UpgradesController>();
        upgrade->codeItem = codeOf(name, "UpgradeRow");
        upgrade->textCost = Get<Text>(&row, "textCost");
        upgrade->textNote = note;
        // Keeps the note's colour from the layout, so the row has it at hand after the label has
        // been recoloured.
        if (note) upgrade->colorNote = note->color;
        // The rows share the shop's coin label, so a purchase in a row can update the total at the
        // top of the screen.
        upgrade->textCoin = shop->textCoin;
        upgrade->progressBox = row.Find("progressBox");
        upgrade->progressFill = Get<Image>(&row, "Fill");
        auto* buy = row.AddComponent<ButtonUpgradesItem>();
        buy->row = upgrade;
        OnClick(&row, "ButtonBuy", [buy] { buy->ButtonClick(); });
        shop->upgradeRows.push_back(upgrade);
      } else if (name.rfind("ItemRow", 0) == 0) {
        auto* item = row.AddComponent<BuyItemController>();
        item->codeItem = codeOf(name, "ItemRow");
        item->textCost = Get<Text>(&row, "textCost");
        item->textNote = note;
        if (note) item->colorNote = note->color;
        item->textCoin = shop->textCoin;
        auto* buy = row.AddComponent<ButtonBuyItem>();
        buy->row = item;
        // Resolved at the click, since the mystery-box page is attached by WireOpenBox, which runs
        // after the shop. The price is handed over before the screen opens, so the page has it
        // from its first moment.
        buy->openChestBox = [](int price) {
          Node* camera = Modules::containOpenBox ? Modules::containOpenBox->Find("MainCamera") : nullptr;
          if (auto* box = camera ? camera->GetComponent<PageOpenMysteryBox>() : nullptr)
            box->chestPrice = price;
          ScreenPage::Open(Modules::containOpenBox);
        };
        OnClick(&row, "ButtonBuy", [buy] { buy->ButtonClick(); });
        shop->itemRows.push_back(item);
      } else {
        // Children with other names, such as headings, get no controller and skip the expand
        // button below.
        continue;
      }
      expanding(row);
    }
  }
}

// The mystery-box screen: its page on the screen's camera and the touch area over the whole screen.
void WireOpenBox(Node& page) {
  Node* screen = page.Find("containOpenBox");
  Node* camera = screen ? screen->Find("MainCamera") : nullptr;
  if (!camera) return;
  auto* box = camera->AddComponent<PageOpenMysteryBox>();
  for (auto [field, name] : {std::pair{&box->textKey, "textKey"},
                             {&box->textCoin, "textCoin"},
                             {&box->textBox, "textBox"},
                             {&box->textStatus, "textStatus"},
                             {&box->textTitleItem, "textTitleItem"},
                             {&box->textNoteItem, "textNoteItem"}})
    *field = Get<Text>(screen, name);
  box->screen = screen;
  box->containItemBonus = screen->Find("containItemBonus");
  if (Node* templates = screen->Find("BoxTemplates")) {
    box->mysteryBox = templates->Find("mysteryBox");
    box->effectAura = templates->Find("effectAura");
    box->effectExplosion = templates->Find("effectExplosion");
    // One template per entry of listValueItem, from ItemBonus0 upwards. A template that is not
    // found is still pushed, as null, so that position and slot number stay the same.
    for (int slot = 0; slot < static_cast<int>(PageOpenMysteryBox::listValueItem.size()); ++slot)
      box->listItemBonus.push_back(templates->Find("ItemBonus" + std::to_string(slot)));
  }
  OnClick(screen, "ButtonTapScene", [box] { box->TapScene(); });
}

// The dialog after the first login: the character it gives in a picture of its own, the gift's
// figures, its OK and close buttons (the back key closes it too).
void WireLoginComplete(Node& box, PageAchievement* results) {
  auto* dialog = box.AddComponent<LoginFBComplte>();
  dialog->results = results;
  dialog->contentHero = box.Find("contentHero");
  dialog->rotaObj = box.Find("rotaObj");
  dialog->textTitle = Get<Text>(&box, "textTitle");
  dialog->textNote = Get<Text>(&box, "textNote");
  dialog->textButton = Get<Text>(&box, "textButton");
  // The order is fixed: coins, keys, hoverboards, head starts. Whoever fills the labels goes by
  // position.
  dialog->textGifts = {Get<Text>(&box, "textGiftCoins"), Get<Text>(&box, "textGiftKeys"),
                       Get<Text>(&box, "textGiftHoverboards"), Get<Text>(&box, "textGiftHeadStarts")};
  // Searches the cast for the gift character and stores its position in the list, not its id.
  // Empty entries and entries without a HeroController are passed over, and with no match the
  // dialog keeps its default index.
  for (size_t i = 0; i < Modules::listHeroUse.size(); ++i) {
    const HeroController* hero =
        Modules::listHeroUse[i] ? Modules::listHeroUse[i]->GetComponent<HeroController>() : nullptr;
    if (hero && hero->idHero == Modules::loginGiftHero) dialog->runLoadListHero = static_cast<int>(i);
  }
  if (dialog->contentHero) {
    auto* view = dialog->contentHero->AddComponent<ModelView>();
    view->camera = Get<Camera>(dialog->contentHero, "ThumbCamera");
    view->pixels = 224;  // about its size on the reference canvas
    view->live = true;   // the character is made 0.1 s after the dialog opens, and plays its idle
  }
  OnClick(&box, "ButtonConfirm", [dialog] { dialog->ButtonConfirm(); });
  OnClick(&box, "ButtonClose", [dialog] { dialog->ButtonClose(); });
  Machine(&box)->onBack = [dialog] { dialog->ButtonClose(); };
}

// Puts the counting effect on the label's own node and returns the effect, not the label. Callers
// store the result directly, so a missing label leaves them with null.
EffectUpScore* CountingUp(Node* from, const std::string& name) {
  Text* label = Get<Text>(from, name);
  if (!label) return nullptr;
  auto* effect = label->GetNode().AddComponent<EffectUpScore>();
  effect->label = label;
  return effect;
}

// The results page: its page on the screen's camera, the double-coins button, the four tabs with
// their boards' templates, parents and loading indicators, the social panels and the shop button.
void WireResults(Node& page) {
  Node* screen = page.Find("containAchievement");
  Node* camera = screen ? screen->Find("MainCamera") : nullptr;
  if (!camera) return;
  auto* results = camera->AddComponent<PageAchievement>();
  results->screen = screen;
  results->textCoin = Get<Text>(screen, "textCoin");
  results->textKey = Get<Text>(screen, "textKey");
  results->textScore = CountingUp(screen, "textScore");
  results->textCoinRun = CountingUp(screen, "textCoinRun");
  // Button and picture are two components of the same node: one takes the press, the other is what
  // the blink paints.
  results->buttonDoubleCoin = Get<Button>(screen, "ButtonDoubleCoin");
  results->faceDoubleCoin = Get<Image>(screen, "ButtonDoubleCoin");
  results->textDoubleCoin = Get<Text>(screen, "textDoubleCoin");
  // The blink paints the face itself: the press tint stays neutral.
  if (results->buttonDoubleCoin) results->buttonDoubleCoin->disabledColor = {0.75f, 0.75f, 0.75f, 1};
  results->pointShowHero = screen->Find("pointShowHero");
  results->panelLoginFacebook = screen->Find("panelLoginFacebook");
  results->panelGift = screen->Find("panelGift");
  results->panelGiftBonus = screen->Find("panelGiftBonus");
  results->headerTopFacebook = screen->Find("headerTopFacebook");
  struct Tab {
    TypeBoard kind;
    const char *button, *parent, *loading, *templateBoard;
  };
  // One line per leaderboard with the names of its tab button, parent, loading sign and template.
  // The world board has a template of its own, while the other three share templateTop.
  constexpr Tab kTabs[] = {
      {TypeBoard::world, "ButtonTopWorld", "parentTopWorld", "loadingTopWorld", "templateTopWorld"},
      {TypeBoard::country, "ButtonTopCountry", "parentTopCountry", "loadingTopCountry", "templateTop"},
      {TypeBoard::race, "ButtonTopMultiplayer", "parentTopMultiplayer", "loadingTopMultiplayer",
       "templateTop"},
      {TypeBoard::friends, "ButtonTopFacebook", "parentTopFacebook", "loadingTopFacebook", "templateTop"},
  };
  for (const Tab& tab : kTabs) {
    // A reference into the page's own table, so the assignments below fill the board in place.
    PageAchievement::Board& board = results->BoardOf(tab.kind);
    board.parent = screen->Find(tab.parent);
    board.loading = screen->Find(tab.loading);
    board.templateBoard = screen->Find(tab.templateBoard);
    if (board.loading)
      board.loading->AddComponent<TextLoading>()->textLoading = board.loading->GetComponent<Text>();
    // The kind is copied into the callback, because tab refers to a local table that is gone when
    // the button is pressed.
    OnClick(screen, tab.button, [results, kind = tab.kind] { results->ButtonTopClick(kind); });
  }
  OnClick(screen, "ButtonDoubleCoin", [results] { results->DoubleCoins(); });
  OnClick(screen, "ButtonLoginFacebook", [results] { results->ButtonLoginFacebook(); });
  Node* dialog = page.Find("loginFBComplte");
  // The results page deals with the gift first and the dialog opens after that, so the dialog
  // comes up over figures that already include it.
  Modules::hooks.loginFBComplte = [results, dialog] {
    results->LoginGiftGiven();
    MessageBox::Open(dialog);
  };
  // These hooks are static and keep a pointer to the results page, so they depend on Clear when
  // the page goes away.
  FacebookController::hooks.myAvatarArrived = [results] { results->ShowOwnPicture(); };
  FacebookController::hooks.loggedIn = [results] { results->LoggedIn(); };
  if (dialog) WireLoginComplete(*dialog, results);
  OnClick(screen, "ButtonShop", [] {
    PlayButtonSound();
    ScreenPage::Open(Modules::containShopItem);
  });
}

// The new-best page: its page on the screen's camera and the touch area over the whole screen.
void WireHighScore(Node& page) {
  Node* screen = page.Find("containHighScore");
  Node* camera = screen ? screen->Find("MainCamera") : nullptr;
  if (!camera) return;
  auto* best = camera->AddComponent<PageHighScore>();
  best->screen = screen;
  best->textTitle = Get<Text>(screen, "textTitle");
  best->textTapContinue = Get<Text>(screen, "textTapContinue");
  best->textScore = CountingUp(screen, "textScore");
  best->pointStart = screen->Find("pointStart");
  best->pointShow = screen->Find("pointShow");
  OnClick(screen, "ButtonTapScene", [best] { best->TapToContinue(); });
}

// The rival loader (at every run reset), the next-target banner (as play starts) and the country
// detector (once, as the main scene starts) live on the page.
void WireOnline(Node& page) {
  auto* loader = page.AddComponent<LoadListEnemy>();
  auto* banner = page.AddComponent<RivalBanner>();
  // The banner is stopped before the loader starts over, so it does not run on while the rivals
  // are being loaded anew.
  Modules::hooks.restartRivalLoader = [loader, banner] {
    banner->Stop();
    loader->CallStart();
  };
  Modules::hooks.startRivalBanner = [banner] { banner->CallStart(); };
  page.AddComponent<GetCountryPlayer>();
}

// The characters-and-boards screen: its page on the screen's camera, the tabs, the buy/select
// buttons, the tile templates and the turntable the preview stands on.
void WireHeroScreen(Node& page, const ListCharacterUse* cast) {
  Node* screen = page.Find("containHeroConstruct");
  Node* camera = screen ? screen->Find("MainCamera") : nullptr;
  if (!camera) return;
  auto* hero = camera->AddComponent<PageConstructHero>();
  hero->screen = screen;
  hero->panelBuyHero = screen->Find("panelBuyHero");
  hero->panelBuySkis = screen->Find("panelBuySkis");
  // The tiles go into the Content child of a list and not into the list node itself. A missing
  // list gives null.
  auto content = [screen](const char* list) {
    Node* n = screen->Find(list);
    return n ? n->Find("Content") : nullptr;
  };
  hero->contentHero = content("contentHero");
  hero->contentSkis = content("contentSkis");
  hero->itemTempHero = screen->Find("itemTempHero");
  hero->itemTempSkis = screen->Find("itemTempSkis");
  hero->pointShowHero = screen->Find("pointShowHero");
  if (hero->pointShowHero) {
    // A turntable whose own z axis stands upright: the preview on it turns about the vertical.
    auto* turntable = hero->pointShowHero->AddComponent<RotateZModels>();
    turntable->originAngle = {-90, 0, 0};
    turntable->speedRotate = 40;
    // The node takes the angle at once, so its pose and the turntable's originAngle agree from the
    // start.
    hero->pointShowHero->SetEulerAngles(turntable->originAngle);
  }
  hero->textValueHero = Get<Text>(screen, "textValueHero");
  hero->textValueSkis = Get<Text>(screen, "textValueSkis");
  hero->textNoteHero = Get<Text>(screen, "textNoteHero");
  hero->textNoteSkis = Get<Text>(screen, "textNoteSkis");
  hero->textCoin = Get<Text>(screen, "textCoin");
  hero->textKey = Get<Text>(screen, "textKey");
  hero->iconHeroSale = Get<Image>(screen, "iconHeroSale");
  if (Text* best = Get<Text>(screen, "textHighScore")) {
    hero->textHighScore = best->GetNode().AddComponent<EffectUpScore>();
    hero->textHighScore->label = best;
  }
  if (cast) {
    hero->tileHero = cast->tileHero;
    hero->tileSkis = cast->tileSkis;
  }
  OnClick(screen, "ButtonBuyHero", [hero] { hero->ButtonBuyHeroClick(true); });
  OnClick(screen, "ButtonBuySkis", [hero] { hero->ButtonBuySkisClick(true); });
  OnClick(screen, "ButtonCoinHero", [hero] { hero->ButtonCoinHeroClick(); });
  OnClick(screen, "ButtonCoinSkis", [hero] { hero->ButtonCoinSkisClick(); });
}

void ReportScreen(const std::string& name) {
  // Does nothing without an analytics service, so callers need not test for one.
  if (GameServices::analytics) GameServices::analytics->LogScreen(name);
}

// What the hub, the hero and the track call in the page and the run flow.
void WireHooks(PageMainGame& main) {
  Modules::hooks.reCreateButtonItemBuys = [&main] { main.ReCreateButtonItemBuys(); };
  Modules::hooks.resetMainPage = [&main] { main.ResetGame(); };
  Modules::hooks.showMissionsChallenge = [&main] { main.ShowMissionsChallenge(); };
  Modules::hooks.restartChaser = [&main] {
    // The chaser is looked up at each call, because the page may create or replace it after
    // wiring. With no chaser the call does nothing.
    if (EnemyController* chaser =
            main.createEnemyLeft ? main.createEnemyLeft->GetComponent<EnemyController>() : nullptr)
      chaser->ReStart(false);
  };
  HeroController::hooks.handleGameOver = [] { Modules::HandleGameOver(); };
  // The continue box is taken from the hub when the hero crashes, and its component is the one
  // WireRunBoxes attached.
  HeroController::hooks.startShowSaveMe = [] {
    if (MessageSaveMe* box =
            Modules::mesSaveMeBox ? Modules::mesSaveMeBox->GetComponent<MessageSaveMe>() : nullptr)
      box->StartShowMessage();
  };
  HeroController::hooks.collectMissions = [] { Modules::CollectMissions(); };
  HeroController::hooks.collectChallenge = [](const std::string& valueText, int indexText) {
    Modules::CollectChallenge(valueText, indexText);
  };
  HeroController::hooks.removeFixedShadow = [](Node* hero) {
    // A hero without a fixed shadow, or no hero at all, is accepted and nothing happens.
    if (ShadowFixed* shadow = hero ? hero->GetComponent<ShadowFixed>() : nullptr) shadow->RemoveShadow();
  };
  // The music plays on the page's node; a new loop there replaces it.
  HeroController::hooks.playMusic = [&main](const ClipRef& clip) {
    Modules::PlayAudioClipLoop(clip, main.NodePtr());
  };
  TerrainController::showMessageBonusRoad = [](int kind) { Modules::ShowMessageBonusRoad(kind); };
  ButtonItemBuy::onReportScreen = ReportScreen;
  EnemyController::onReportScreen = ReportScreen;
}

// The buttons that pay through a rewarded video (the reward boxes' offers), by name.
constexpr const char* kRewardedButtons[] = {"ButtonViewAds"};

// Without adverts a rewarded offer is shown disabled, whatever its box does with it.
void WireRewardedOffers(Node& page) {
  // Goes over the page's buttons once and gives each match a gate that holds the button. The
  // boxes' own click handlers stay in place.
  for (Button* button : page.GetComponentsInChildren<Button>(true))
    for (const char* name : kRewardedButtons)
      if (button->GetNode().name == name)
        button->GetNode().AddComponent<RewardedButtonGate>()->button = button;
}

// The record button of the menu and the SHARE VIDEO buttons of the menu, the pause box and the
// continue box; the run's crash, the end of a race and the return to the menu stop a recording.
void WireVideoRecorder(Node& page) {
  auto* controls = page.AddComponent<VideoRecordControls>();
  Node* menu = page.Find("containUIMenu");
  controls->recordButton = Get<Button>(menu, "ButtonRecord");
  controls->imgRecordIcon = Get<Image>(menu, "imgRecordIcon");
  controls->pauseBox = page.Find("mesPauseGame");
  controls->countdownBox = page.Find("mesCountTime");
  OnClick(menu, "ButtonRecord", [controls] { controls->ButtonRecord(); });
  // The three share buttons have the same name in different holders, and each callback passes its
  // own button so that the controls know which one was pressed. MessageSaveMe also keeps a pointer
  // to its button, but the click is answered here.
  for (Node* holder : {menu, controls->pauseBox, page.Find("mesSaveMeBox")})
    if (Button* share = Get<Button>(holder, "butShareVideo")) {
      controls->shareButtons.push_back(share);
      share->AddListener([controls, share] { controls->ButtonUploadVideo(share); });
    }
  // Called once the list of share buttons is complete, so that the first status reaches those
  // found above.
  controls->SetStatusButShareVideo();
  // The hub and the hero each have a slot for stopping, and both lead to the same action.
  Modules::hooks.stopVideoRecording = [controls] { controls->ButtonStopRecord(); };
  HeroController::hooks.stopRecording = [controls] { controls->ButtonStopRecord(); };
}

// Buttons, sliders and fields that nothing answers yet are shown disabled, not left dead.
void DisableUnanswered(Node& page) {
  for (Button* button : page.GetComponentsInChildren<Button>(true))
    if (button->onClick.empty()) button->interactable = false;
  for (Slider* slider : page.GetComponentsInChildren<Slider>(true)) {
    if (slider->onValueChanged) continue;
    // The fade multiplies the present alpha, so 0.8 becomes 0.4. A second pass over the same page
    // would halve it again, which is why the page gets this treatment once.
    slider->interactable = false;
    // A slider has no disabled tint of its own: its pictures fade to half.
    for (Image* image : slider->GetNode().GetComponentsInChildren<Image>(true)) image->color.a *= 0.5f;
  }
  for (InputField* field : page.GetComponentsInChildren<InputField>(true))
    if (!field->onEndEdit) field->interactable = false;
}

}  // namespace

// Kept apart from WireMainPage because the layer is not part of the page. Clear empties the hub's
// hooks as a whole, this one included, so after a Clear the layer has to be wired again.
void SceneWiring::WireAirborneLayer(HighItemsController* layer) {
  if (layer) Modules::hooks.resetAllItems = [layer] { layer->ResetAllItems(); };
}

void SceneWiring::WireMainPage(Node& page, PageMainGame& main, Node* countdownNumber,
                               const ListCharacterUse* cast) {
  // Goes first: the steps below fetch these machines and set onOpen and onBack on them.
  WireBoxMachines(page);
  WireRunBoxes(page, countdownNumber);
  WireMenuBoxes(page);
  WireRewardBoxes(page);
  WireSocialBoxes(page);
  WireDailyBoxes(page, main);
  // Needs the pause box from WireRunBoxes, which it updates when the language changes.
  WireSettingsBoxes(page, main);
  WirePageControls(page, main);
  WireShop(page);
  WireOpenBox(page);
  WireResults(page);
  WireHighScore(page);
  WireOnline(page);
  WireHeroScreen(page, cast);
  WireHooks(main);
  // The share buttons get their listeners here, so this has to stay ahead of DisableUnanswered.
  WireVideoRecorder(page);
  WireRewardedOffers(page);
  // Looks for box machines as well, and gives the find-opponent, lobby, room and result boxes
  // their actions.
  WireRace(page, main);
  // Stays behind the wiring steps: a control that got its handler later would already have been
  // switched off.
  DisableUnanswered(page);
  ReportScreen("WellCome MyGame");  // the main screen starts with this frame
}

// Empties the static callbacks set by this file and RaceWiring. They capture plain pointers and
// references to the page and its components, so this has to happen before a call could reach a
// page that is gone. Handlers stored in the page's own components are left alone, as they go with
// it.
void SceneWiring::Clear() {
  Modules::hooks = {};
  FacebookController::hooks = {};
  HeroController::ResetHooks();
  TerrainController::showMessageBonusRoad = nullptr;
  ButtonItemBuy::onReportScreen = nullptr;
  EnemyController::onReportScreen = nullptr;
}

}  // namespace dashra
