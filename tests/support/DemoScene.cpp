/*
 * Builds a fixed scene from simple shapes and moves it by the engine's clock. AddModels registers
 * the parts under the names that BuildWorld gives its mesh renderers, and BuildHud adds a separate
 * canvas tree. Animate holds no state of its own: it finds nodes by the names the two builders
 * gave them, so a renamed node changes how it moves. The world repeats every 300 units, the length
 * BuildWorld lays out and Animate wraps by.
 */
#include "support/DemoScene.hpp"

#include <cmath>
#include <string>

#include "core/GameLayers.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/ShadowBlob.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

namespace {

// Takes the colour as 0xRRGGBB and scales each byte to 0..1, with alpha fixed at 1: 0xc8553d gives
// 200, 85 and 61, so about 0.78, 0.33 and 0.24.
ModelPart Part(ModelShape shape, Vector3 size, Vector3 pos, unsigned rgb, bool emissive = false,
               Vector3 rot = {}, int segments = 12) {
  ModelPart p;
  p.shape = shape;
  p.size = size;
  p.position = pos;
  p.rotation = rot;
  p.color = {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
             static_cast<float>(rgb & 255) / 255.0f, 1};
  p.emissive = emissive;
  p.segments = segments;
  return p;
}

void AddModel(ModelLibrary& models, const std::string& name, std::vector<ModelPart> parts) {
  if (models.Find(name)) return;
  models.Add({name, "demo", std::move(parts)});
}

// The anchor is a fraction of the parent, from {0, 0} at the bottom left to {1, 1} at the top
// right, and pos is the offset from it with y up.
Node* Widget(Scene& scene, Node* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
  Node* n = scene.CreateNode(name, parent);
  n->layer = kLayerUi;
  auto* rt = n->AddComponent<RectTransform>();
  // Both anchors on one point keep the widget from stretching with its parent, so sizeDelta is its
  // whole size.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return n;
}

// Does not count itself as a widget: BuildHud adds one by hand after each label, while its image
// helper counts on its own.
Text* Label(Scene& scene, Node* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
            const std::string& text, int fontSize, int language = 0) {
  Node* n = Widget(scene, parent, name, anchor, pos, size);
  auto* t = n->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->fontLanguage = language;
  return t;
}

}  // namespace

void DemoScene::AddModels(ModelLibrary& models) {
  // The tile is 10 long, the row spacing in BuildWorld, so the rows join without gaps. Its top
  // lies at -0.2 + 0.2 = 0, the ground height that the other models stand on. The stripes at x -1
  // and 1 part the lanes centred on -2, 0 and 2.
  AddModel(models, "demoTrack",
           {Part(ModelShape::box, {7, 0.4f, 10}, {0, -0.2f, 0}, 0x8a8f99),
            Part(ModelShape::box, {0.2f, 0.05f, 10}, {-1, 0.02f, 0}, 0xeae3c6),
            Part(ModelShape::box, {0.2f, 0.05f, 10}, {1, 0.02f, 0}, 0xeae3c6),
            Part(ModelShape::box, {1, 0.6f, 10}, {-4, 0.1f, 0}, 0x6aa84f),
            Part(ModelShape::box, {1, 0.6f, 10}, {4, 0.1f, 0}, 0x6aa84f)});
  AddModel(models, "demoCrate",
           {Part(ModelShape::box, {1.6f, 1.6f, 1.6f}, {0, 0.8f, 0}, 0xc8553d),
            Part(ModelShape::box, {1.7f, 0.2f, 1.7f}, {0, 1.6f, 0}, 0xf2d0a4)});
  // The red bands are 0.01 thicker than the white bar, which puts their faces 0.005 in front of
  // it; at equal sizes the surfaces would coincide and flicker.
  AddModel(models, "demoBarrier",
           {Part(ModelShape::box, {1.8f, 0.3f, 0.2f}, {0, 0.9f, 0}, 0xffffff),
            Part(ModelShape::box, {0.5f, 0.31f, 0.21f}, {-0.5f, 0.9f, 0}, 0xe53935),
            Part(ModelShape::box, {0.5f, 0.31f, 0.21f}, {0.5f, 0.9f, 0}, 0xe53935),
            Part(ModelShape::box, {0.15f, 1, 0.15f}, {-0.8f, 0.5f, 0}, 0x555555),
            Part(ModelShape::box, {0.15f, 1, 0.15f}, {0.8f, 0.5f, 0}, 0x555555)});
  // The quarter turn about x points the flat faces along z, towards the camera, and Animate's turn
  // about y then spins the coin on its edge. The inner disc is 0.02 thicker, so it shows on both
  // faces.
  AddModel(models, "demoCoin",
           {Part(ModelShape::cylinder, {0.8f, 0.12f, 0.8f}, {}, 0xffc93c, false, {90, 0, 0}, 16),
            Part(ModelShape::cylinder, {0.5f, 0.14f, 0.5f}, {}, 0xffe28a, true, {90, 0, 0}, 16)});
  AddModel(models, "demoRamp", {Part(ModelShape::wedge, {2, 1.5f, 4}, {0, 0.75f, 0}, 0x3d85c6)});
  AddModel(models, "demoTree",
           {Part(ModelShape::cylinder, {0.4f, 1.5f, 0.4f}, {0, 0.75f, 0}, 0x7a4a2a, false, {}, 6),
            Part(ModelShape::cone, {2, 3, 2}, {0, 3, 0}, 0x2e7d32, false, {}, 8),
            Part(ModelShape::sphere, {0.6f, 0.6f, 0.6f}, {0, 4.6f, 0}, 0xfff176, true, {}, 8)});
  // The walls end at 4.5 + 4.5 = 9, where the roof slab begins. The glowing bands are 0.05 wider
  // than the walls and so stand out on both sides, whichever side of the track the building is on.
  AddModel(models, "demoBuilding",
           {Part(ModelShape::box, {6, 9, 8}, {0, 4.5f, 0}, 0xd9a066),
            Part(ModelShape::box, {6.4f, 0.6f, 8.4f}, {0, 9.3f, 0}, 0x8d5524),
            Part(ModelShape::box, {6.05f, 1.2f, 1.4f}, {0, 5, -2}, 0x9fd3ff, true),
            Part(ModelShape::box, {6.05f, 1.2f, 1.4f}, {0, 5, 2}, 0x9fd3ff, true)});
  AddModel(models, "demoHero",
           {Part(ModelShape::box, {0.8f, 1, 0.5f}, {0, 1, 0}, 0x1e88e5),
            Part(ModelShape::sphere, {0.9f, 0.9f, 0.9f}, {0, 1.9f, 0}, 0xffcc99, false, {}, 12),
            Part(ModelShape::box, {0.3f, 0.6f, 0.3f}, {-0.2f, 0.3f, 0}, 0x263238),
            Part(ModelShape::box, {0.3f, 0.6f, 0.3f}, {0.2f, 0.3f, 0}, 0x263238)});
}

int DemoScene::BuildWorld(Scene& scene) {
  RenderSettings& rs = scene.renderSettings;
  rs.fog = true;
  rs.fogMode = FogMode::linear;
  // The fog is complete at 200, well inside the camera's far clip of 320, so distant models fade
  // out before they could be cut off.
  rs.fogStartDistance = 60;
  rs.fogEndDistance = 200;
  rs.curvedHorizontalBend = 0.4f;
  rs.curvedVerticalBend = 0.6f;
  rs.curvedHorizontalBias = 10;
  rs.curvedVerticalBias = 10;

  Node* camera = scene.CreateNode("Main Camera");
  camera->localPosition = {0, 5.5f, -8};
  camera->SetLocalEulerAngles({16, 0, 0});
  camera->AddComponent<Camera>()->farClip = 320;

  int renderers = 0;
  // Counts what the function returns; the shadow and the sparks are made without it, as they have
  // no MeshRenderer.
  auto place = [&](const std::string& model, Vector3 pos, const std::string& name) {
    Node* n = scene.CreateNode(name);
    n->localPosition = pos;
    n->AddComponent<MeshRenderer>()->model = model;
    ++renderers;
    return n;
  };
  Node* hero = place("demoHero", {0, 0, 0}, "Hero");
  // A child of the hero, so it follows him and Animate, which visits only top-level nodes, does
  // not scroll it. The small height keeps it off the track surface at y 0.
  Node* shadow = scene.CreateNode("Shadow", hero);
  shadow->localPosition = {0, 0.05f, 0};
  shadow->AddComponent<ShadowBlob>();
  for (int i = 0; i < 30; ++i) {
    float z = static_cast<float>(i) * 10.0f;
    place("demoTrack", {0, 0, z}, "Track");
    place("demoTree", {-6.0f, 0, z + 3}, "Tree");
    place("demoTree", {6.5f, 0, z + 7}, "Tree");
    place("demoBuilding", {i % 2 ? -11.0f : 11.0f, 0, z + 5}, "Building");
    // Cycles through -1, 0 and 1 as i grows. Row 2 gives 14 % 3 - 1 = 1: its crate stands at x 2,
    // its ramp and coins at x -2. In rows where the lane is 0, all share the middle.
    int lane = (i * 7) % 3 - 1;
    // The first two rows stay free of obstacles, as the hero stands at z 0.
    if (i > 1)
      place(i % 3 == 0 ? "demoBarrier" : "demoCrate", {static_cast<float>(lane) * 2, 0, z + 5}, "Obstacle");
    if (i % 5 == 2) place("demoRamp", {static_cast<float>(-lane) * 2, 0, z + 2}, "Ramp");
    for (int c = 0; c < 4; ++c)
      place("demoCoin", {static_cast<float>(-lane) * 2, 1, z + 1.5f * static_cast<float>(c) + 1}, "Coin");
  }
  Node* sparks = scene.CreateNode("Sparks");
  sparks->localPosition = {0, 1, 3};
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->loop = true;
  ps->emissionRate = 60;
  ps->startColor = {1, 0.85f, 0.3f, 1};
  ps->endColor = {1, 0.4f, 0.1f, 0};
  ps->Play();
  // 275 in all: the hero, 120 tiles, trees and buildings, 28 obstacles, 6 ramps and 120 coins.
  return renderers;
}

int DemoScene::BuildHud(Scene& scene) {
  Node* root = scene.CreateNode("HUD");
  // Set by hand, as the root is not made through Widget, which gives this layer to the nodes below
  // it.
  root->layer = kLayerUi;
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  int widgets = 0;
  auto image = [&](Node* n, const std::string& sprite, Color c) {
    auto* img = n->AddComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    ++widgets;
    return img;
  };
  // Score and coins, top corners.
  Node* scorePanel = Widget(scene, root, "ScorePanel", {1, 1}, {-110, -40}, {200, 60});
  image(scorePanel, "panel", {0, 0, 0, 0.35f});
  Label(scene, scorePanel, "Score", {0.5f, 0.5f}, {0, 0}, {190, 56}, "001234", 40)->alignment =
      TextAlignment::middleRight;
  ++widgets;
  Node* coinPanel = Widget(scene, root, "CoinPanel", {1, 1}, {-110, -100}, {200, 50});
  image(coinPanel, "panel", {0, 0, 0, 0.35f});
  image(Widget(scene, coinPanel, "Icon", {0, 0.5f}, {25, 0}, {40, 40}), "coin", Color::White());
  Label(scene, coinPanel, "Coins", {0.5f, 0.5f}, {20, 0}, {150, 46}, "0", 32)->alignment =
      TextAlignment::middleRight;
  ++widgets;
  Label(scene, root, "Multiplier", {0, 1}, {60, -40}, {100, 50}, "x2", 36);
  ++widgets;
  // Power-up panels with radial bars.
  const char* icons[] = {"magnet", "jetpack", "sneakers", "hoverboard"};
  for (int i = 0; i < 4; ++i) {
    Node* p =
        Widget(scene, root, "PanelItem", {0, 0}, {50, 260.0f + 60.0f * static_cast<float>(i)}, {56, 56});
    image(p, "circle", {0.1f, 0.1f, 0.2f, 0.6f});
    Image* bar =
        image(Widget(scene, p, "RunTime", {0.5f, 0.5f}, {0, 0}, {56, 56}), "radialBar", {0.3f, 0.9f, 1, 1});
    bar->fillMethod = FillMethod::radial360;
    // Gives the four bars a quarter, a half, three quarters and a full circle, so partial and
    // complete fills are both drawn.
    bar->fillAmount = 0.25f * static_cast<float>(i + 1);
    image(Widget(scene, p, "Icon", {0.5f, 0.5f}, {0, 0}, {36, 36}), icons[i], Color::White());
  }
  // Buttons.
  Node* pause = Widget(scene, root, "ButtonPause", {0, 1}, {40, -100}, {56, 56});
  image(pause, "button", {0.95f, 0.6f, 0.1f, 1});
  pause->AddComponent<Button>();
  image(Widget(scene, pause, "Icon", {0.5f, 0.5f}, {0, 2}, {30, 30}), "pause", Color::White());
  Node* play = Widget(scene, root, "ButtonPlay", {0.5f, 0}, {0, 60}, {220, 70});
  image(play, "button", {0.2f, 0.75f, 0.3f, 1});
  play->AddComponent<Button>();
  Label(scene, play, "Text", {0.5f, 0.5f}, {0, 3}, {210, 60}, "PLAY", 40);
  ++widgets;
  // A slider.
  Node* slider = Widget(scene, root, "Sensitivity", {0.5f, 0}, {0, 130}, {260, 20});
  image(slider, "panel", {0, 0, 0, 0.4f});
  slider->AddComponent<Slider>()->SetValueWithoutNotify(0.6f);
  Node* fill = Widget(scene, slider, "Fill", {0.5f, 0.5f}, {0, 0}, {260, 20});
  image(fill, "white", {0.3f, 0.8f, 1, 1});
  image(Widget(scene, slider, "Handle", {0.5f, 0.5f}, {0, 0}, {30, 30}), "circle", Color::White());
  // One label per language.
  const char* names[] = {"English", "Русский", "Français", "Deutsche", "Español",   "Português",
                         "عربى",    "日本語",  "한국어",   "中文",     "Tiếng Việt"};
  // The index ties together the name, the flag code and the font language: 7 gives the Japanese
  // name, flag_JP and language 7. A new language needs an entry at the same place in both arrays
  // and a higher bound here.
  for (int i = 0; i < 11; ++i) {
    Node* flag =
        Widget(scene, root, "Flag", {0.5f, 0.5f}, {-120, 150.0f - 34.0f * static_cast<float>(i)}, {36, 24});
    static const char* codes[] = {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};
    image(flag, std::string("flag_") + codes[i], Color::White());
    Text* t = Label(scene, root, "Language", {0.5f, 0.5f}, {30, 150.0f - 34.0f * static_cast<float>(i)},
                    {240, 32}, names[i], 24, i);
    t->alignment = TextAlignment::middleLeft;
    ++widgets;
  }
  // One label that combines a line break, a colour tag and a gradient.
  Text* note = Label(scene, root, "Note", {0.5f, 1}, {0, -170}, {300, 80},
                     "Double tap to\nuse <color=lime>HOVERBOARD</color>", 26);
  note->useGradient = true;
  note->gradientEndColor = {1, 0.8f, 0.2f, 1};
  ++widgets;
  // 48 in all: 32 images and 16 labels.
  return widgets;
}

void DemoScene::Animate(Scene& scene) {
  const float total = static_cast<float>(Time::time), seconds = Time::deltaTime;
  for (const auto& child : scene.Root().Children()) {
    // Set from the total time, not added up, so all coins turn in step, once every two seconds.
    if (child->name == "Coin") child->SetLocalEulerAngles({0, total * 180.0f, 0});
    // The track scrolls towards the hero and wraps around.
    if (child->name != "Hero" && child->name != "Main Camera" && child->name != "Sparks" &&
        child->name != "HUD") {
      // Everything at the top level scrolls unless named above, so a new fixed node must be added
      // to that list.
      child->localPosition.z -= seconds * 12.0f;
      // Adding the full track length, instead of setting a position, keeps the overshoot and so
      // the spacing: -10.1 becomes 289.9.
      if (child->localPosition.z < -10) child->localPosition.z += 300;
    }
  }
  // A scene without the HUD is left alone, as each lookup may find nothing. The score follows the
  // total time too: 370 after ten seconds.
  if (Node* hud = scene.Root().FindChild("HUD"))
    if (Node* score = hud->Find("ScorePanel"))
      if (Node* label = score->FindChild("Score"))
        if (Text* t = label->GetComponent<Text>()) t->text = std::to_string(static_cast<int>(total * 37));
}

}  // namespace dashra
