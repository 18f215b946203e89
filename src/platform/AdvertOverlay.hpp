#pragma once
// Drives the local advertising services with real time and covers the screen while one of
// their adverts shows: a full-screen panel on the topmost canvas that also takes every press,
// with the seconds left and a close button that ends the advert early (a video closed early pays
// nothing).

#include "platform/engine/Component.hpp"

namespace dashra {

class LocalAdvertService;
class Button;
class Node;
class Text;

class AdvertOverlay : public ComponentOf<AdvertOverlay> {
 public:
  LocalAdvertService* service = nullptr;
  Node* panel = nullptr;  // the covering panel (built on Awake when not given)
  Text* label = nullptr;  // "Advert" and the whole seconds left
  Button* close = nullptr;

  void Awake() override;
  void Update() override;

 private:
  void Build();
};

}  // namespace dashra
