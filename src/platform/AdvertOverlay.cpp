/*
 * Runs the advert service's clock once a frame and mirrors its state on a covering panel. Awake
 * builds the panel if none was given and hides it; from then on Update alone shows and hides it,
 * and the close button only tells the service to end early.
 */
#include "platform/AdvertOverlay.hpp"

#include <cmath>

#include "platform/engine/Button.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/LocalAdvertService.hpp"

namespace dashra {

void AdvertOverlay::Awake() {
  if (!panel) Build();
  panel->SetActive(false);
}

void AdvertOverlay::Build() {
  Scene& scene = GetScene();
  Node& canvasNode = *scene.CreateNode("AdvertCanvas", &GetNode());
  canvasNode.layer = 5;
  canvasNode.AddComponent<RectTransform>();
  canvasNode.AddComponent<Canvas>()->sortingOrder = 1000;  // above every screen of the game
  panel = scene.CreateNode("AdvertPanel", &canvasNode);
  panel->AddComponent<RectTransform>()->SetStretch();
  panel->AddComponent<Image>()->color = {0.08f, 0.09f, 0.14f, 0.96f};
  Node* text = scene.CreateNode("AdvertText", panel);
  auto* rt = text->AddComponent<RectTransform>();
  rt->sizeDelta = {420, 200};
  label = text->AddComponent<Text>();
  label->fontSize = 34;
  // A video may be closed before its end, as a real one can: it then pays nothing.
  Node* close = scene.CreateNode("AdvertClose", panel);
  auto* closeRect = close->AddComponent<RectTransform>();
  closeRect->anchorMin = closeRect->anchorMax = {1, 1};
  closeRect->sizeDelta = {64, 64};
  closeRect->anchoredPosition = {-48, -48};
  close->AddComponent<Image>()->color = {1, 1, 1, 0.25f};
  // The service is looked up at the press, so it may be set after the panel was built.
  close->AddComponent<Button>()->AddListener([this] {
    if (service) service->CloseEarly();
  });
  Node* cross = scene.CreateNode("Text", close);
  cross->AddComponent<RectTransform>()->SetStretch();
  cross->AddComponent<Text>()->text = "X";
}

void AdvertOverlay::Update() {
  if (!service) return;
  // Unscaled time keeps the countdown running while the game is paused. Advancing comes first, so
  // an advert that ends in this frame is hidden in it.
  service->Advance(Time::unscaledDeltaTime);
  bool showing = !service->Showing().empty();
  if (panel && panel->ActiveSelf() != showing) panel->SetActive(showing);
  if (showing && label) {
    // Rounded up, so 4.2 seconds left reads 5 and 0 never shows while time remains.
    int seconds = static_cast<int>(std::ceil(service->ShowingSecondsLeft()));
    label->text = "Advert\n" + std::to_string(seconds);
  }
}

}  // namespace dashra
