#include "app/MainScene.hpp"

#include "app/GameContent.hpp"
#include "app/GameTemplates.hpp"
#include "core/BoxAnimation.hpp"
#include "core/GameLayers.hpp"
#include "core/MessagePauseGame.hpp"
#include "core/MessageSaveMe.hpp"
#include "core/MessageTimeCount.hpp"
#include "core/Modules.hpp"
#include "core/UpdateCountTime.hpp"
#include "platform/ADSController.hpp"
#include "platform/AdvertOverlay.hpp"
#include "platform/VideoAdsController.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "progression/ListResourcesGame.hpp"
#include "progression/LoadController.hpp"
#include "progression/LoadDataGame.hpp"
#include "progression/TextLoading.hpp"
#include "screens/MessageBuyKeys.hpp"
#include "screens/PageMainGame.hpp"
#include "world/CreatePoolTerrains.hpp"
#include "world/TerrainController.hpp"

namespace dashra {

namespace {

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

Node* UiNode(Scene& scene, const std::string& name, Node* parent, Vector2 size, Vector2 position) {
  Node* n = scene.CreateNode(name, parent);
  n->layer = kLayerUi;
  auto* rt = n->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return n;
}

}  // namespace

Node* MainScene::LoadingScreen(Node* root) {
  Node* canvas = scene_.CreateNode("CanvasLoading", root);
  canvas->layer = kLayerUi;
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  Node* back = UiNode(scene_, "Background", canvas, {}, {});
  back->GetComponent<RectTransform>()->SetStretch();
  back->AddComponent<Image>()->color = {0.13f, 0.45f, 0.86f, 1};
  Text* title = UiNode(scene_, "Title", canvas, {440, 200}, {0, 140})->AddComponent<Text>();
  title->text = "Velmor & Quix\nDashra";
  title->fontSize = 56;
  title->color = {1, 0.86f, 0.24f, 1};
  Node* track = UiNode(scene_, "ProgressTrack", canvas, {360, 28}, {-0, -180});
  auto* trackImage = track->AddComponent<Image>();
  trackImage->sprite = "panel";
  trackImage->color = {0, 0, 0, 0.35f};
  auto* bar = UiNode(scene_, "ProgressBar", canvas, {352, 20}, {0, -180})->AddComponent<Image>();
  bar->sprite = "white";
  bar->fillMethod = FillMethod::horizontal;
  bar->fillAmount = 0;
  Text* label = UiNode(scene_, "TextLoading", canvas, {360, 50}, {-0, -230})->AddComponent<Text>();
  label->fontSize = 30;
  auto* loadingLabel = label->GetNode().AddComponent<TextLoading>();
  loadingLabel->textLoading = label;
  loadingLabel->CallStart();
  return bar->NodePtr();
}

Node* MainScene::BuildLoading() {
  persistent_ = scene_.CreateNode("Persistent");
  loadingRoot_ = scene_.CreateNode("LoadingScene");
  // The start-up object loads the profile as soon as it exists, before anything else reads it.
  scene_.CreateNode("LoadDataGame", loadingRoot_)->AddComponent<LoadDataGame>();

  CreatePoolTerrains* pool = content_.catalogue.CreatePool(scene_, persistent_);
  Node* airborne = content_.catalogue.CreateAirborneLayer(scene_, persistent_);
  Node* bar = LoadingScreen(loadingRoot_);

  auto* loading = loadingRoot_->AddComponent<LoadController>();
  loading->poolTerrains = pool ? pool->NodePtr() : nullptr;
  loading->poolOthers = airborne;
  loading->imageProgress = bar->GetComponent<Image>();
  loading->colorStart = {1, 0.55f, 0.1f, 1};
  loading->colorEnd = {0.25f, 0.9f, 0.35f, 1};
  if (pool) Catalogue::ConnectLoadingScreen(*loading, *pool);
  loading->loadScene = [this](const std::string&) {
    Node* old = loadingRoot_;
    loadingRoot_ = nullptr;
    scene_.Destroy(old);
    BuildMain();
  };
  loading->CallStart();
  return loadingRoot_;
}

void MainScene::ReplaceCamera(Node* page) {
  Node* rig = page->Find("CamContent");
  Node* layoutCamera = rig ? rig->FindChild("MainCamera") : nullptr;
  Node* followTemplate = content_.Template(GameTemplates::camera);
  if (!rig || !layoutCamera || !followTemplate) return;
  // The follow camera (with the world-bend values) takes the layout camera's place and children.
  Node* camera = scene_.Instantiate(*followTemplate, rig);
  camera->SetSiblingIndex(layoutCamera->SiblingIndex());
  while (layoutCamera->ChildCount() > 0) layoutCamera->Child(0)->SetParent(camera, false);
  scene_.DestroyImmediate(layoutCamera);
}

void MainScene::WireBoxes(Node* page) {
  // Boxes animate in real time: the pause box and the countdown run while the game stands still.
  for (Animator* a : page->GetComponentsInChildren<Animator>(true)) a->updateRealTime = true;

  Node* saveMe = page->Find("mesSaveMeBox");
  if (saveMe) {
    auto* box = saveMe->AddComponent<MessageSaveMe>();
    box->iconCooldown = Get<Image>(saveMe, "iconCooldown");
    box->textSaveMe = Get<Text>(saveMe, "textSaveMe");
    box->textButUpVideo = Get<Text>(saveMe, "textButUpVideo");
    box->textKey = Get<Text>(saveMe, "textKey");
    box->totalTextKey = Get<Text>(saveMe, "totalTextKey");
    box->butShareVideo = Get<Button>(saveMe, "butShareVideo");
    box->mesNotEnoughKey = page->Find("mesNotEnoughKey");
    OnClick(saveMe, "ButtonSaveMe", [box] { box->ButtonSaveMeClick(); });
    OnClick(saveMe, "PanelOutside", [box] { box->PanelOutsideClick(); });
  }
  Node* countTime = page->Find("mesCountTime");
  if (countTime) {
    auto* count = countTime->AddComponent<MessageTimeCount>();
    count->textStartIn = Get<Text>(countTime, "textStartIn");
    count->effectTimeShow = content_.Template(GameTemplates::countdownEffect);
    if (count->effectTimeShow && !count->effectTimeShow->GetComponent<UpdateCountTime>())
      count->effectTimeShow->AddComponent<UpdateCountTime>();
  }
  if (Node* pause = page->Find("mesPauseGame")) {
    auto* box = pause->AddComponent<MessagePauseGame>();
    box->mesCountTime = countTime;
    box->textButHome = Get<Text>(pause, "textGoHome");
    OnClick(pause, "ButtonClose", [box] { box->ButtonCloseClick(); });
    OnClick(pause, "ButtonHome", [box] { box->ButtonHomeClick(); });
  }
  if (Node* keys = page->Find("mesNotEnoughKey")) {
    auto* box = keys->AddComponent<MessageBuyKeys>();
    box->textTotalKeySave = Get<Text>(keys, "textTotalKeySave");
    box->textNeedKeys = Get<Text>(keys, "textNeedKeys");
    OnClick(keys, "ButtonApply", [box] { box->ButtonApplyClick(); });
    OnClick(keys, "ButtonCancel", [box] { box->ButtonCancelClick(); });
  }
  if (Node* bonus = page->Find("bonusFirstBox")) {
    // Closing the first-game bonus ends the run it came with.
    OnClick(bonus, "ButtonCloseBox", [bonus] {
      Modules::PlayAudioClipFree(Modules::audioButton, false);
      CloseBox(bonus);
      Modules::HandleGameOver();
    });
  }
  // Boxes whose own behaviour comes with later screens at least open and close.
  for (const char* name : {"mesSetting", "listLanguageBox", "getSkisBox", "getKeysBox", "missionsBox", "challengeBox",
                           "rateBox", "shareFBBox", "inviteFBBox", "findOpponentsBox", "networkBox", "roomBox"}) {
    Node* box = page->Find(name);
    if (!box) continue;
    for (const char* close : {"ButtonCloseMessage", "ButtonClose", "ButtonCancel"})
      OnClick(box, close, [box] {
        Modules::PlayAudioClipFree(Modules::audioButton, false);
        CloseBox(box);
      });
  }
}

void MainScene::PublishTemplates() {
  // Templates the run copies: the worn power-up models, the progress panels and pop-ups.
  Modules::itemSkis = content_.Template(GameTemplates::board);
  Modules::itemShoeLeft = content_.Template(GameTemplates::shoeLeft);
  Modules::itemShoeRight = content_.Template(GameTemplates::shoeRight);
  Modules::itemMagnet = content_.Template(GameTemplates::magnet);
  Modules::itemRocket = content_.Template(GameTemplates::rocket);
  Modules::itemCable = content_.Template(GameTemplates::cable);
  Modules::panelShowEatItemsLeft = content_.Template(GameTemplates::panelEatItemsLeft);
  Modules::panelShowEatItemsRight = content_.Template(GameTemplates::panelEatItemsRight);
  Modules::panelEffectAddPoint = content_.Template(GameTemplates::panelAddPoint);
  // Each copy of the in-run button uses its item when its face is pressed.
  if (Node* button = content_.Template(GameTemplates::buttonItemBuy);
      button && !button->GetComponent<ButtonItemBuy>())
    button->AddComponent<ButtonItemBuy>();
}

void MainScene::WirePage(Node* page) {
  Node* rig = page->Find("CamContent");
  auto* main = (rig ? rig : page)->AddComponent<PageMainGame>();
  if (Node* hero = content_.Template(GameTemplates::hero)) main->listHeroUse = {hero};
  if (Node* board = content_.Template(GameTemplates::board)) main->listSkisUse = {board};
  main->enemyLeft = content_.Template(GameTemplates::chaser);
  main->policeCar = content_.Template(GameTemplates::policeCar);
  main->buttonItemBuyTemplate = content_.Template(GameTemplates::buttonItemBuy);

  Node* menu = page->Find("containUIMenu");
  OnClick(menu, "ButtonPlay", [main] { main->ClickPlayGame(true); });
  OnClick(menu, "ButtonSetting", [main] { main->ButtonSettingClick(); });
  OnClick(menu, "ButtonRanking", [main] { main->ButtonRankingClick(); });
  OnClick(menu, "ButtonHero", [main] { main->ButtonHeroClick(); });
  OnClick(menu, "ButtonShop", [main] { main->ButtonShopClick(); });
  for (auto [button, box] : {std::pair{"ButtonSkisMenu", "getSkisBox"}, std::pair{"ButtonKeyMenu", "getKeysBox"},
                             std::pair{"ButtonMissions", "missionsBox"}, std::pair{"ButtonChallenge", "challengeBox"},
                             std::pair{"ButtonOnline", "findOpponentsBox"}}) {
    Node* target = page->Find(box);
    OnClick(menu, button, [target] {
      Modules::PlayAudioClipFree(Modules::audioButton, false);
      OpenBox(target);
    });
  }
  OnClick(page->Find("containUIPlay"), "ButtonPauseGame", [main] { main->ButtonPauseGameClick(); });
  // The secondary screens' Home and Play go back to the menu (their own pages come later).
  for (const char* screen : {"containHeroConstruct", "containAchievement", "containShopItem", "containHighScore",
                             "containOpenBox"}) {
    Node* container = page->Find(screen);
    OnClick(container, "ButtonGoHome", [main] {
      Modules::PlayAudioClipFree(Modules::audioButton, false);
      main->ResetGame();
    });
    OnClick(container, "ButtonPlay", [main] {
      Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
      Modules::autoTapPlay = true;
      main->ResetGame();
    });
  }
}

Node* MainScene::BuildMain() {
  mainRoot_ = scene_.CreateNode("MainGame");
  // The registry publishes clips and icons before the page's first reset uses them.
  auto* resources = scene_.CreateNode("ListResourcesGame", mainRoot_)->AddComponent<ListResourcesGame>();
  resources->assets = &content_.assets;

  Node* adverts = scene_.CreateNode("Adverts", mainRoot_);
  if (adverts_) {
    auto* overlay = adverts->AddComponent<AdvertOverlay>();
    overlay->service = adverts_;
  }
  adverts->AddComponent<ADSController>();
  adverts->AddComponent<VideoAdsController>();

  if (Node* weather = content_.Template(GameTemplates::weather)) scene_.Instantiate(*weather, mainRoot_);
  if (Node* effects = content_.Template(GameTemplates::heroEffects)) scene_.Instantiate(*effects, mainRoot_);
  content_.catalogue.CreateTrack(scene_, mainRoot_);

  PublishTemplates();
  Node* pageTemplate = content_.Template(content_.pageTemplate);
  if (!pageTemplate) return mainRoot_;
  // Built detached, given its behaviours, then attached: everything wakes with its references set.
  Node* page = scene_.CloneTemplate(*pageTemplate);
  ReplaceCamera(page);
  WireBoxes(page);
  WirePage(page);
  page->SetParent(mainRoot_, false);
  return mainRoot_;
}

}  // namespace dashra
