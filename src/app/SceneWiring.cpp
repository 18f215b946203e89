#include "app/SceneWiring.hpp"

#include "app/RaceWiring.hpp"

#include <functional>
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
#include "platform/engine/Animator.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/InputField.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PointerArea.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/Browser.hpp"
#include "progression/ButtonBuyItem.hpp"
#include "progression/ButtonDownItem.hpp"
#include "progression/ButtonUpgradesItem.hpp"
#include "progression/BuyItemController.hpp"
#include "progression/ListCharacterUse.hpp"
#include "progression/PageOpenMysteryBox.hpp"
#include "progression/UpgradesController.hpp"
#include "screens/BackKeyButton.hpp"
#include "screens/EffectUpScore.hpp"
#include "screens/MessageBuyKeys.hpp"
#include "screens/MessageListLanguage.hpp"
#include "screens/MessageRate.hpp"
#include "screens/MessageSetting.hpp"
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
constexpr BoxClose kBoxes[] = {
    {"mesPauseGame", nullptr},
    {"mesCountTime", nullptr},
    {"mesSaveMeBox", nullptr},
    {"mesNotEnoughKey", nullptr},
    {"bonusFirstBox", nullptr},
    {"mesSetting", "ButtonCloseMessage"},
    {"listLanguageBox", "ButtonClose"},
    {"getSkisBox", "ButtonClose"},
    {"getKeysBox", "ButtonClose"},
    {"missionsBox", "ButtonClose"},
    {"challengeBox", "ButtonClose"},
    {"rateBox", "ButtonClose"},
    {"shareFBBox", "ButtonClose"},
    {"inviteFBBox", "ButtonClose"},
    {"findOpponentsBox", nullptr},  // closes through MessageFindOpponent (RaceWiring)
    {"networkBox", nullptr},  // MessageNetwork and MessageRoom close themselves (RaceWiring)
    {"roomBox", nullptr},
    {"resultOnlineBox", nullptr},
};

// The menu's buttons that open a box.
struct MenuBox {
  const char* button;
  const char* box;
};
constexpr MenuBox kMenuBoxes[] = {
    {"ButtonSkisMenu", "getSkisBox"},        {"ButtonKeyMenu", "getKeysBox"},
    {"ButtonMissions", "missionsBox"},       {"ButtonChallenge", "challengeBox"},
    {"ButtonOnline", "findOpponentsBox"},    {"ButtonShareFacebook", "shareFBBox"},
    {"ButtonInviteFacebook", "inviteFBBox"},
};

constexpr const char* kScreens[] = {"containHeroConstruct", "containAchievement", "containShopItem",
                                    "containHighScore"};

void OnClick(Node* from, const std::string& name, std::function<void()> fn) {
  Node* node = from ? from->Find(name) : nullptr;
  Button* button = node ? node->GetComponent<Button>() : nullptr;
  if (button) button->AddListener(std::move(fn));
}

template <class T>
T* Get(Node* from, const std::string& name) {
  Node* node = from ? from->Find(name) : nullptr;
  return node ? node->GetComponent<T>() : nullptr;
}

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
    if (!entry.close) continue;
    auto close = [box] {
      PlayButtonSound();
      MessageBox::Close(box);
    };
    OnClick(box, entry.close, close);
    machine->onBack = close;
  }
}

MessageBox* Machine(Node* box) {
  return box ? box->GetComponent<MessageBox>() : nullptr;
}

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
    box->mesNotEnoughKey = page.Find("mesNotEnoughKey");
    OnClick(saveMe, "ButtonSaveMe", [box] { box->ButtonSaveMeClick(); });
    OnClick(saveMe, "PanelOutside", [box] { box->PanelOutsideClick(); });
  }
  Node* countTime = page.Find("mesCountTime");
  if (countTime) {
    auto* count = countTime->AddComponent<MessageTimeCount>();
    count->textStartIn = Get<Text>(countTime, "textStartIn");
    count->effectTimeShow = countdownNumber;
    if (countdownNumber && !countdownNumber->GetComponent<UpdateCountTime>())
      countdownNumber->AddComponent<UpdateCountTime>();
  }
  if (Node* pause = page.Find("mesPauseGame")) {
    auto* box = pause->AddComponent<MessagePauseGame>();
    box->mesCountTime = countTime;
    box->textButHome = Get<Text>(pause, "textGoHome");
    OnClick(pause, "ButtonClose", [box] { box->ButtonCloseClick(); });
    OnClick(pause, "ButtonHome", [box] { box->ButtonHomeClick(); });
    MessageBox* machine = Machine(pause);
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
    Machine(rate)->onOpen = [box] { box->StartShowMessage(); };
  }
}

void WireSettingsBoxes(Node& page, PageMainGame& main) {
  Node* setting = page.Find("mesSetting");
  if (!setting) return;
  auto* box = setting->AddComponent<MessageSetting>();
  for (auto [field, name] : {std::pair{&box->valueLanguage, "valueLanguage"},
                             {&box->valueVolumeBG, "valueVolumeBG"},
                             {&box->valueVolumeAT, "valueVolumeAT"},
                             {&box->valueReducedEffect, "valueReducedEffect"},
                             {&box->valueSkyEffect, "valueSkyEffect"},
                             {&box->valueCountryEnemy, "valueCountryEnemy"},
                             {&box->valueCurvedWorld, "valueCurvedWorld"},
                             {&box->textTitle, "textTitle"},
                             {&box->textLanguage, "textLanguage"},
                             {&box->textBGMusic, "textBGMusic"},
                             {&box->textAGMusic, "textAGMusic"},
                             {&box->textLevelEffect, "textLevelEffect"},
                             {&box->textSkyEffect, "textSkyEffect"},
                             {&box->textSensitivity, "textSensitivity"},
                             {&box->textCompetitor, "textCompetitor"},
                             {&box->textCurvedWorld, "textCurvedWorld"},
                             {&box->textButtonPrivacyPolicy, "textButtonPrivacyPolicy"},
                             {&box->textButtonQuitGame, "textButtonQuitGame"}})
    *field = Get<Text>(setting, name);
  box->iconFlag = Get<Image>(setting, "iconFlag");
  box->sliderSensitivity = Get<Slider>(setting, "sliderSensitivity");
  box->listLanguages = page.Find("listLanguageBox");
  box->musicHolder = main.NodePtr();
  std::vector<CurvedController*> bends = page.GetComponentsInChildren<CurvedController>(true);
  box->curvedWorld = bends.empty() ? nullptr : bends.front();
  OnClick(setting, "ButtonLanguage", [box] { box->ButtonLanguageClick(); });
  OnClick(setting, "ButtonVolumeBG", [box] { box->ButtonVolumeBGClick(); });
  OnClick(setting, "ButtonVolumeAT", [box] { box->ButtonVolumeATClick(); });
  OnClick(setting, "ButtonReducedEffects", [box] { box->ButtonReducedEffects(); });
  OnClick(setting, "ButtonCountryEnemy", [box] { box->ButtonCountryEnemy(); });
  OnClick(setting, "ButtonCurvedWorld", [box] { box->ButtonCurvedWorld(); });
  if (box->sliderSensitivity)
    box->sliderSensitivity->onValueChanged = [box](float value) { box->SliderSensitivity(value); };
  OnClick(setting, "ButtonPrivacyPolicy", [] {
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
  MessagePauseGame* pause = Get<MessagePauseGame>(&page, "mesPauseGame");
  list->onLanguageChanged = [box, &main, pause] {
    box->StartShowMessage();
    main.ChangeAllLanguage();
    if (pause) pause->UpdateLanguages();
  };
  Machine(languages)->onOpen = [list] { list->StartShowMessage(); };
}

void WirePageControls(Node& page, PageMainGame& main) {
  auto* swipe = main.GetNode().AddComponent<SwipeInput>();
  Node* boxes = page.Find("CanvasBoxes");
  swipe->isAnyDialogOpen = [&main] { return !main.CheckNoMessageShow(); };
  swipe->openPauseBox = [&main] { main.ButtonPauseGameClick(); };
  swipe->openSettingsBox = [&main] { main.ButtonSettingClick(); };
  swipe->backInDialog = [boxes] { MessageBox::Back(boxes); };
  swipe->afterKeys = [&main] { main.UpdateStartSequence(); };
  if (PointerArea* area = Get<PointerArea>(&page, "TouchArea")) {
    area->onDown = [swipe] { swipe->InputButtonDown(); };
    area->onHeld = [swipe] { swipe->InputButtonStay(); };
    area->onUp = [swipe] { swipe->InputButtonUp(); };
  }
  if (Animator* animator = main.GetNode().GetComponent<Animator>())
    animator->AddEventListener([&main](const std::string& event, const std::string&) {
      if (event == "StartMainGame") main.StartMainGame();
    });

  Node* menu = page.Find("containUIMenu");
  OnClick(menu, "ButtonPlay", [&main] { main.ClickPlayGame(true); });
  OnClick(menu, "ButtonSetting", [&main] { main.ButtonSettingClick(); });
  OnClick(menu, "ButtonRanking", [&main] { main.ButtonRankingClick(); });
  OnClick(menu, "ButtonHero", [&main] { main.ButtonHeroClick(); });
  OnClick(menu, "ButtonShop", [&main] { main.ButtonShopClick(); });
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
    if (Button* home = Get<Button>(screen, "ButtonGoHome"))
      screen->AddComponent<BackKeyButton>()->button = home;
    OnClick(screen, "ButtonPlay", [&main] {
      Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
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
  if (shop->tabBuyItem) shop->colorTabBuyItem = shop->tabBuyItem->color;
  if (shop->tabUpgrades) shop->colorTabUpgrades = shop->tabUpgrades->color;
  shop->ShowTab(true);
  OnClick(screen, "ButtonBuyItem", [shop] { shop->ButtonBuyItemClick(); });
  OnClick(screen, "ButtonUpgrades", [shop] { shop->ButtonUpgradesClick(); });

  auto codeOf = [](const std::string& name, const std::string& prefix) {
    return Modules::IntParseFast(name.substr(prefix.size()));
  };
  auto expanding = [](Node& row) {
    auto* down = row.AddComponent<ButtonDownItem>();
    down->listItems = row.Parent();
    OnClick(&row, "ButDown", [down] { down->ButtonClick(); });
  };
  for (const char* listName : {"ListUpgrades", "ListBuyItem"}) {
    Node* content = screen->Find(listName) ? screen->Find(listName)->Find("Content") : nullptr;
    if (!content) continue;
    for (auto& child : content->Children()) {
      Node& row = *child;
      const std::string name = row.name;
      Text* note = Get<Text>(&row, "textNote");
      if (name.rfind("UpgradeRow", 0) == 0) {
        auto* upgrade = row.AddComponent<UpgradesController>();
        upgrade->codeItem = codeOf(name, "UpgradeRow");
        upgrade->textCost = Get<Text>(&row, "textCost");
        upgrade->textNote = note;
        if (note) upgrade->colorNote = note->color;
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
        buy->openChestBox = [](int price) {
          Node* camera = Modules::containOpenBox ? Modules::containOpenBox->Find("MainCamera") : nullptr;
          if (auto* box = camera ? camera->GetComponent<PageOpenMysteryBox>() : nullptr) box->chestPrice = price;
          ScreenPage::Open(Modules::containOpenBox);
        };
        OnClick(&row, "ButtonBuy", [buy] { buy->ButtonClick(); });
        shop->itemRows.push_back(item);
      } else {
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
  for (auto [field, name] : {std::pair{&box->textKey, "textKey"}, {&box->textCoin, "textCoin"},
                             {&box->textBox, "textBox"}, {&box->textStatus, "textStatus"},
                             {&box->textTitleItem, "textTitleItem"}, {&box->textNoteItem, "textNoteItem"}})
    *field = Get<Text>(screen, name);
  OnClick(screen, "ButtonTapScene", [box] { box->TapScene(); });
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

// What the hub, the hero and the track call in the page and the run flow.
void WireHooks(PageMainGame& main) {
  Modules::hooks.reCreateButtonItemBuys = [&main] { main.ReCreateButtonItemBuys(); };
  Modules::hooks.resetMainPage = [&main] { main.ResetGame(); };
  Modules::hooks.showMissionsChallenge = [&main] { main.ShowMissionsChallenge(); };
  Modules::hooks.restartChaser = [&main] {
    if (EnemyController* chaser =
            main.createEnemyLeft ? main.createEnemyLeft->GetComponent<EnemyController>() : nullptr)
      chaser->ReStart(false);
  };
  HeroController::hooks.handleGameOver = [] { Modules::HandleGameOver(); };
  HeroController::hooks.startShowSaveMe = [] {
    if (MessageSaveMe* box =
            Modules::mesSaveMeBox ? Modules::mesSaveMeBox->GetComponent<MessageSaveMe>() : nullptr)
      box->StartShowMessage();
  };
  HeroController::hooks.removeFixedShadow = [](Node* hero) {
    if (ShadowFixed* shadow = hero ? hero->GetComponent<ShadowFixed>() : nullptr) shadow->RemoveShadow();
  };
  // The music plays on the page's node; a new loop there replaces it.
  HeroController::hooks.playMusic = [&main](const ClipRef& clip) {
    Modules::PlayAudioClipLoop(clip, main.NodePtr());
  };
  TerrainController::showMessageBonusRoad = [](int kind) { Modules::ShowMessageBonusRoad(kind); };
}

// Buttons, sliders and fields that nothing answers yet are shown disabled, not left dead.
void DisableUnanswered(Node& page) {
  for (Button* button : page.GetComponentsInChildren<Button>(true))
    if (button->onClick.empty()) button->interactable = false;
  for (Slider* slider : page.GetComponentsInChildren<Slider>(true)) {
    if (slider->onValueChanged) continue;
    slider->interactable = false;
    // A slider has no disabled tint of its own: its pictures fade to half.
    for (Image* image : slider->GetNode().GetComponentsInChildren<Image>(true)) image->color.a *= 0.5f;
  }
  for (InputField* field : page.GetComponentsInChildren<InputField>(true))
    if (!field->onEndEdit) field->interactable = false;
}

}  // namespace

void SceneWiring::WireAirborneLayer(HighItemsController* layer) {
  if (layer) Modules::hooks.resetAllItems = [layer] { layer->ResetAllItems(); };
}

void SceneWiring::WireMainPage(Node& page, PageMainGame& main, Node* countdownNumber,
                               const ListCharacterUse* cast) {
  WireBoxMachines(page);
  WireRunBoxes(page, countdownNumber);
  WireMenuBoxes(page);
  WireSettingsBoxes(page, main);
  WirePageControls(page, main);
  WireShop(page);
  WireOpenBox(page);
  WireHeroScreen(page, cast);
  WireHooks(main);
  WireRace(page, main);
  DisableUnanswered(page);
}

void SceneWiring::Clear() {
  Modules::hooks = {};
  HeroController::ResetHooks();
  TerrainController::showMessageBonusRoad = nullptr;
}

}  // namespace dashra
