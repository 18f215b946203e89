/*
 * Gives power-up tests a complete stage and the means to act on it and read it back. The set-up
 * installs the store, loads the hero, then the content, and last builds the display and the effect
 * pools, publishing what it makes through the static fields of Modules. A test places a pickup,
 * lets frames pass so that the touch is reported, and then looks at the panels, the worn models,
 * the labels or the stored values. Modules and GameServices are global, so the fixture writes to
 * state that outlives it.
 */
#pragma once
// The hero's test track with what the power-ups need around it: the game's hero prefab and clips,
// its power-up models from content/prefabs/Items.json, the in-run panel templates of
// content/ui/hud_templates.json with their animators, the in-run labels and containers, the effect
// pools with a pool of sound sources, and a profile store in memory. Pickups are trigger boxes
// that the hero touches through the physics world.

#include <memory>
#include <string>
#include <vector>

#include "HeroFixture.hpp"
#include "core/GameServices.hpp"
#include "hero/PanelShowUseItem.hpp"
#include "hero/PowerUpComponentTypes.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/AnimatorControllerLoader.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/MemoryPreferencesStore.hpp"
#include "progression/ProgressionComponentTypes.hpp"
#include "world/HighItemsController.hpp"
#include "world/ItemInformation.hpp"
#include "world/WorldComponentTypes.hpp"

namespace dashra::test {

// Derived fixtures call this SetUp first and add their own nodes afterwards. The run is not
// started here: the ride fixture calls StartPlay itself once its ground and camera are in place.
class PowerUpWorld : public HeroWorld {
 protected:
  // The order counts: LoadContent writes to the hero, so the hero has to be loaded before it, and
  // the store is in place before any hero code runs.
  void SetUp() override {
    HeroWorld::SetUp();
    GameServices::store = &store;
    LoadHero();
    hero->Start();  // records the collision shape as the first run does
    LoadContent();
    BuildHud();
    BuildEffects();
  }
  void TearDown() override {
    // The global pointer refers to a member of this fixture, so it is cleared before the fixture
    // goes and cannot dangle into the next test.
    GameServices::store = nullptr;
    HeroWorld::TearDown();
  }

  // Built by the lambda on the first call and then shared by all tests of the process. Being
  // static, it outlives each loader that is given a reference to it.
  static ComponentRegistry& Registry() {
    static ComponentRegistry registry = [] {
      ComponentRegistry r;
      RegisterEngineComponents(r);
      RegisterHeroComponents(r);
      RegisterWorldComponents(r);
      RegisterPowerUpComponents(r);
      RegisterProgressionComponents(r);  // the boards carry their catalogue record
      GameLayers::Register(r);
      return r;
    }();
    return registry;
  }

  // Has to stay a void function, because the ASSERT macros return without a value.
  void LoadContent() {
    const std::string root = DASHRA_SOURCE_DIR;
    // The animator controllers go into the asset library first; the prefab loader below receives
    // the same library and can then find them.
    AnimatorControllerLoadResult controllers =
        AnimatorControllerLoader(assets).LoadFile(root + "/content/ui/animators.json");
    // The streamed front() is evaluated only when the assertion fails, so an empty error list is
    // never read.
    ASSERT_TRUE(controllers.errors.empty()) << controllers.errors.front();
    loader = std::make_unique<PrefabLoader>(scene, Registry(), &assets);
    for (const char* file : {"/content/ui/hud_templates.json", "/content/prefabs/Items.json"}) {
      PrefabLoadResult result = loader->LoadFile(root + file);
      ASSERT_TRUE(result.Ok()) << result.errors.front();
    }
    Modules::panelShowEatItemsLeft = loader->Template("panelShowEatItemsLeft");
    Modules::panelShowEatItemsRight = loader->Template("panelShowEatItemsRight");
    Modules::panelEffectAddPoint = loader->Template("panelEffectAddPoint");
    Modules::itemShoeLeft = loader->Template("ShoeLeft");
    Modules::itemShoeRight = loader->Template("ShoeRight");
    Modules::itemMagnet = loader->Template("Magnet");
    Modules::itemRocket = loader->Template("Rocket");
    Modules::itemCable = loader->Template("Cable");
    hero->mySkis = loader->Template("Skis001");
    Modules::listIconItem = {"iconHoverboard", "iconSneaker", "iconMagnet",
                             "iconJetpack",    "iconXpoint",  "iconHoverbike"};
  }

  // Returns the text component rather than the node, since tests compare the text; the node is
  // still reached through GetNode().
  Text* AddLabel(const std::string& name, Node* parent) {
    Node* n = scene.CreateNode(name, parent);
    n->layer = kLayerUi;
    n->AddComponent<RectTransform>();
    return n->AddComponent<Text>();
  }

  void BuildHud() {
    Node* canvas = scene.CreateNode("CanvasPlay");
    canvas->layer = kLayerUi;
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->SetStretch();
    auto container = [&](const char* name) {
      Node* n = scene.CreateNode(name, canvas);
      n->layer = kLayerUi;
      n->AddComponent<RectTransform>();
      return n;
    };
    // Panels() walks the children of this container to find the item panels on show.
    Modules::containMesItems = container("containMesItems");
    Modules::containButtonBuy = container("containButtonBuy");
    Modules::containEffectAddPoint = container("containEffectAddPoint");
    coinLabel = AddLabel("textCoinPlay", canvas);
    Modules::textCoinPlay = &coinLabel->GetNode();
    xPointLabel = AddLabel("textXPointPlay", canvas);
    xPointLabel->text = "x1";
    Modules::textXPointPlay = &xPointLabel->GetNode();
    Node* challenge = container("panelChallenge");
    challenge->SetActive(false);
    Modules::panelChallenge = challenge;
    Node* guide = container("panelGameGuide");
    guideText = AddLabel("TextGuide", guide);
    scene.CreateNode("ArrowGuide", guide)->layer = kLayerUi;
    Node* hint = scene.CreateNode("IconItemBuy", guide);
    hint->layer = kLayerUi;
    guideHint = hint->AddComponent<Image>();
    // Only the component is switched off and the node stays active, so a test that finds the image
    // enabled knows the game turned it on.
    guideHint->SetEnabled(false);
    Modules::panelGameGuide = guide;
  }

  void BuildEffects() {
    Node* layer = scene.CreateNode("AirborneLayer");
    effects = layer->AddComponent<HighItemsController>();
    for (int i = 0; i < 3; ++i) {
      effects->listParEatCoins.push_back(scene.CreateNode("EatCoin" + std::to_string(i), layer));
      effects->listParEatItems.push_back(scene.CreateNode("EatItem" + std::to_string(i), layer));
    }
    auto clip = [](const char* name) {
      auto c = std::make_shared<AudioClip>();
      c->name = name;
      c->samples.assign(441, 0.1f);  // 10 ms
      return c;
    };
    effects->audioEatCoins = clip("EatCoin");
    effects->audioEatItems = clip("EatItem");
    // The same node carries the HighItemsController and is the parent of the pooled effects and
    // the sound sources.
    Modules::poolOthers = layer;
    for (int i = 0; i < 4; ++i)
      Modules::audioSource.push_back(
          scene.CreateNode("Source" + std::to_string(i), layer)->AddComponent<AudioSource>());
  }

  // A pickup of the track: a trigger box (with its visible part as first child) under `parent`.
  ItemInformation* AddPickup(TypeItems kind, Vector3 at, Node* parent = nullptr) {
    Node* n = scene.CreateNode("Pickup", parent);
    n->localPosition = at;
    auto* box = n->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // With an edge of 1.4 around a centre one unit up, the box reaches from 0.3 to 1.7 above the
    // pickup's position. A pickup placed at y = -1 therefore spans -0.7 to 0.7.
    box->center = {0, 1, 0};
    box->size = {1.4f, 1.4f, 1.4f};
    scene.CreateNode("Mesh", n)->localPosition = {0, 1, 0};
    auto* item = n->AddComponent<ItemInformation>();
    item->typeItem = kind;
    item->startNow = true;
    return item;
  }
  // Puts a pickup where the hero stands and lets the physics world report the touch.
  ItemInformation* Touch(TypeItems kind) {
    Vector3 p = heroNode->Position();
    ItemInformation* item = AddPickup(kind, {p.x, p.y, 0});
    // The item may already be inactive on return. One that stays active still stands at the hero,
    // so tests that go on afterwards move it away, for example to z = -30.
    Frames(2);
    return item;
  }

  // The list is a snapshot: fetch it again after running frames, as panels may have gone by then.
  std::vector<PanelShowUseItem*> Panels() const {
    std::vector<PanelShowUseItem*> out;
    for (auto& child : Modules::containMesItems->Children()) {
      if (child->IsDestroyed()) continue;
      if (auto* p = child->GetComponent<PanelShowUseItem>(); p && !p->Gone()) out.push_back(p);
    }
    return out;
  }
  // Gives the first match in container order, or null when no such panel is on show.
  PanelShowUseItem* Panel(TypeItems kind) const {
    for (PanelShowUseItem* p : Panels())
      if (p->codeItemNow == kind) return p;
    return nullptr;
  }
  bool Wears(const std::string& item) const { return Modules::GetChildObject(heroNode, item) != nullptr; }
  // Walks all descendants with a stack of its own, so that a model attached twice shows up as 2
  // where Wears would merely say yes. The hero node itself is not compared.
  int CountWorn(const std::string& item) const {
    int n = 0;
    std::vector<const Node*> stack{heroNode};
    while (!stack.empty()) {
      const Node* at = stack.back();
      stack.pop_back();
      for (auto& c : at->Children()) {
        if (c->name == item && !c->IsDestroyed()) ++n;
        stack.push_back(c.get());
      }
    }
    return n;
  }
  // A key that was never written reads as an empty string; numbers come back as text, such as
  // "10".
  std::string Stored(const std::string& key) const { return store.GetString(key).value_or(""); }
  // Fixed steps of a duration in seconds.
  static int Steps(float seconds) { return static_cast<int>(seconds / Time::fixedDeltaTime + 0.5f); }

  // Declared before the loader and therefore destroyed after it.
  MemoryPreferencesStore store;
  std::unique_ptr<PrefabLoader> loader;
  HighItemsController* effects = nullptr;
  Text* coinLabel = nullptr;
  Text* xPointLabel = nullptr;
  Text* guideText = nullptr;
  Image* guideHint = nullptr;
};

}  // namespace dashra::test
