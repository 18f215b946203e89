#pragma once
// Hides its object (a loading mark, say) as soon as `imageCheck` shows a picture: an Image with a
// sprite or a RawImage with a texture.

#include "platform/engine/Component.hpp"

namespace dashra {

class Graphic;
class Node;

class AutoDisableMe : public ComponentOf<AutoDisableMe> {
 public:
  Graphic* imageCheck = nullptr;
  // Content names the node carrying the picture; taken from it at creation when imageCheck is unset.
  Node* imageCheckNode = nullptr;

  void Awake() override;
  void FixedUpdate() override;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace dashra
