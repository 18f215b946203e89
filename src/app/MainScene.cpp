/*
 * Builds the node trees of the two stages of a launch, first the loading screen and then the game
 * itself. BuildLoading creates the terrain pool under a root that outlives the loading screen and
 * hands LoadController a callback; when that fires, the loading tree is destroyed and BuildMain
 * assembles the main one. BuildMain publishes templates in static fields, then clones the page,
 * swaps its camera, wires it and attaches it last. Templates come from GameContent, which must
 * outlive this object.
 */
#include "app/MainScene.hpp"

#include "app/GameContent.hpp"
#include "app/GameTemplates.hpp"
#include "app/SceneWiring.hpp"
#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "platform/ADSController.hpp"
#include "platform/AdvertOverlay.hpp"
#include "platform/FacebookController.hpp"
#include "platform/VideoAdsController.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/ButtonItemBuy.hpp"
#include "progression/ListCharacterUse.hpp"
#include "progression/ListMissionsChallenge.hpp"
#include "progression/ListResourcesGame.hpp"
#include "progression/LoadController.hpp"
#include "progression/LoadDataGame.hpp"
#include "progression/TextLoading.hpp"
#include "screens/PageMainGame.hpp"
#include "world/AddChangeMesh.hpp"
#include "world/CreatePoolTerrains.hpp"
#include "world/TerrainController.hpp"
#include "world/HighItemsController.hpp"

namespace dashra {

namespace {

// The node gets its layer and RectTransform here, so callers only add the visible component. Size
// and position are given relative to the parent's anchors.
Node* UiNode(Scene& scene, const std::string& name, Node* parent, Vector2 size, Vector2 position) {
  Node* n = scene.CreateNode(name, parent);
  n->layer = kLayerUi;
  auto* rt = n->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return n;
}

}  // namespace

// findTemplate holds a lambda that captured this, so it must be dropped before the object goes
// away. The wiring is cleared for the same reason: it is static state about nodes of this scene.
MainScene::~MainScene() {
  SceneWiring::Clear();
  AddChangeMesh::findTemplate = nullptr;
}

// Builds the screen in code, without any loaded layout, and returns the progress bar's node so
// that BuildLoading can give its image to the LoadController.
Node* MainScene::LoadingScreen(Node* root) {
  Node* canvas = scene_.CreateNode("CanvasLoading", root);
  canvas->layer = kLayerUi;
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  Node* back = UiNode(scene_, "Background", canvas, {}, {});
  // The zero size passed above does not matter, because stretching makes the background follow the
  // canvas.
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
  // The bar shares the track's centre and is 8 units smaller each way (352 by 20 inside 360 by
  // 28), which leaves an even border of 4. It starts empty and fills horizontally.
  auto* bar = UiNode(scene_, "ProgressBar", canvas, {352, 20}, {0, -180})->AddComponent<Image>();
  bar->sprite = "white";
  bar->fillMethod = FillMethod::horizontal;
  bar->fillAmount = 0;
  Text* label = UiNode(scene_, "TextLoading", canvas, {360, 50}, {-0, -230})->AddComponent<Text>();
  label->fontSize = 30;
  auto* loadingLabel = label->GetNode().AddComponent<TextLoading>();
  loadingLabel->textLoading = label;
  // Started by hand, and only after textLoading is set, since the component works on that label.
  loadingLabel->CallStart();
  return bar->NodePtr();
}

Node* MainScene::BuildLoading() {
  // Two roots with different lifetimes: the pool and the airborne layer go under persistent_, so
  // they survive when loadingRoot_ is destroyed at the switch to the game.
  persistent_ = scene_.CreateNode("Persistent");
  loadingRoot_ = scene_.CreateNode("LoadingScene");
  // The start-up object loads the profile as soon as it exists, before anything else reads it.
  scene_.CreateNode("LoadDataGame", loadingRoot_)->AddComponent<LoadDataGame>();

  CreatePoolTerrains* pool = content_.catalogue.CreatePool(scene_, persistent_);
  Node* airborne = content_.catalogue.CreateAirborneLayer(scene_, persistent_);
  if (airborne) SceneWiring::WireAirborneLayer(airborne->GetComponent<HighItemsController>());
  Node* bar = LoadingScreen(loadingRoot_);

  auto* loading = loadingRoot_->AddComponent<LoadController>();
  // The catalogue may give no pool or no airborne layer; the controller then gets null, and the
  // pool is not connected to the loading screen.
  loading->poolTerrains = pool ? pool->NodePtr() : nullptr;
  loading->poolOthers = airborne;
  loading->imageProgress = bar->GetComponent<Image>();
  loading->colorStart = {1, 0.55f, 0.1f, 1};
  loading->colorEnd = {0.25f, 0.9f, 0.35f, 1};
  if (pool) Catalogue::ConnectLoadingScreen(*loading, *pool);
  // The scene name is ignored, as there is only one scene to go to. The member is set to null
  // first so that it never points at a destroyed tree. The old root carries the LoadController
  // holding this very callback, so it goes through Destroy and not the DestroyImmediate used for
  // the camera.
  loading->loadScene = [this](const std::string&) {
    Node* old = loadingRoot_;
    loadingRoot_ = nullptr;
    scene_.Destroy(old);
    BuildMain();
  };
  // Must follow the assignments above, because starting the controller can already use its
  // references and the callback.
  loading->CallStart();
  return loadingRoot_;
}

// Works on the detached page copy. If the rig, its camera or the template is missing, the page
// keeps its layout camera unchanged.
void MainScene::ReplaceCamera(Node* page) {
  Node* rig = page->Find("CamContent");
  Node* layoutCamera = rig ? rig->FindChild("MainCamera") : nullptr;
  Node* followTemplate = content_.Template(GameTemplates::camera);
  if (!rig || !layoutCamera || !followTemplate) return;
  // The follow camera (with the world-bend values) takes the layout camera's place and children.
  Node* camera = scene_.Instantiate(*followTemplate, rig);
  // The new camera takes the old one's place among its siblings. The loop below keeps taking child
  // 0 because each move shortens the list.
  camera->SetSiblingIndex(layoutCamera->SiblingIndex());
  while (layoutCamera->ChildCount() > 0) layoutCamera->Child(0)->SetParent(camera, false);
  // Safe to remove only once its children have moved out, as they would be destroyed with it.
  // Removing it at once means later lookups of MainCamera on this page find just the new one.
  scene_.DestroyImmediate(layoutCamera);
}

// Fills the static fields with the templates themselves, not copies, so whoever uses them must
// instantiate first. Without a usable cast the hero and board lists become empty rather than
// keeping older pointers. The button's behaviour is added to the template, so every later copy has
// it, and the check stops a second call from adding it twice.
void MainScene::PublishTemplates() {
  // Templates the run copies: the worn power-up models, the progress panels and pop-ups.
  Modules::itemSkis = content_.Template(GameTemplates::board);
  Modules::listHeroUse = content_.cast ? content_.cast->listHeroUse : std::vector<Node*>{};
  Modules::listSkisUse = content_.cast ? content_.cast->listSkisUse : std::vector<Node*>{};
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

// The page behaviour sits on the camera rig when there is one, otherwise on the page root. Its
// references are set while the page is still detached, so they are in place when it wakes.
PageMainGame* MainScene::CreatePage(Node* page) {
  Node* rig = page->Find("CamContent");
  auto* main = (rig ? rig : page)->AddComponent<PageMainGame>();
  main->enemyLeft = content_.Template(GameTemplates::chaser);
  main->policeCar = content_.Template(GameTemplates::policeCar);
  main->buttonItemBuyTemplate = content_.Template(GameTemplates::buttonItemBuy);
  return main;
}

// The order matters: resources, adverts and the track come first, templates are published next,
// and the page is attached at the very end.
Node* MainScene::BuildMain() {
  mainRoot_ = scene_.CreateNode("MainGame");
  // The registry publishes clips and icons before the page's first reset uses them.
  auto* resources = scene_.CreateNode("ListResourcesGame", mainRoot_)->AddComponent<ListResourcesGame>();
  resources->assets = &content_.assets;
  if (content_.dailyItems) {
    resources->listMissions = content_.dailyItems->listMissions;
    resources->listChallenge = content_.dailyItems->listChallenge;
  }

  Node* adverts = scene_.CreateNode("Adverts", mainRoot_);
  // The overlay exists only with an advert service, but both controllers are added either way, so
  // code that looks for them finds them with adverts off.
  if (adverts_) {
    auto* overlay = adverts->AddComponent<AdvertOverlay>();
    overlay->service = adverts_;
  }
  adverts->AddComponent<ADSController>();
  adverts->AddComponent<VideoAdsController>();
  scene_.CreateNode("Social", mainRoot_)->AddComponent<FacebookController>();

  if (Node* weather = content_.Template(GameTemplates::weather)) scene_.Instantiate(*weather, mainRoot_);
  if (Node* effects = content_.Template(GameTemplates::heroEffects)) scene_.Instantiate(*effects, mainRoot_);
  // The track's board-shaped objects take their looks from a template of the cast.
  AddChangeMesh::findTemplate = [this](const std::string& name) { return content_.Template(name); };
  content_.catalogue.CreateTrack(scene_, mainRoot_);

  PublishTemplates();
  Node* pageTemplate = content_.Template(content_.pageTemplate);
  // Without a page template the root is returned with the track and services but no page.
  if (!pageTemplate) return mainRoot_;
  // Built detached, given its behaviours, then attached: everything wakes with its references set.
  Node* page = scene_.CloneTemplate(*pageTemplate);
  ReplaceCamera(page);
  // Boxes animate in real time: the pause box and the countdown run while the game stands still.
  for (Animator* a : page->GetComponentsInChildren<Animator>(true)) a->updateRealTime = true;
  // Runs after ReplaceCamera, so the wiring sees the final camera and not the one that was
  // removed.
  SceneWiring::WireMainPage(*page, *CreatePage(page), content_.Template(GameTemplates::countdownEffect),
                            content_.cast);
  // The rival banner's passing effect: the track copies the template into the banner's corner.
  if (TerrainController* track = TerrainController::Current()) {
    // Both references are set before the page is attached; containEffectAvatar is looked up in
    // this copy of the page, not in the template.
    track->effectAvatar = content_.Template(GameTemplates::effectAvatar);
    track->containEffectAvatar = page->Find("containEffectAvatar");
  }
  page->SetParent(mainRoot_, false);
  return mainRoot_;
}

}  // namespace dashra
