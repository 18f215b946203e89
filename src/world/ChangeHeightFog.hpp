#pragma once
// On the main camera, switched on for a balloon flight: the higher the hero, the closer the fog and
// the fainter the painted city backdrop; at `maxHeight` the fog is at its closest and the backdrop
// gone. ResetValue puts the ground-level values back.
//
// The backdrop's "material" is the colour of the node `matBGFakeCity`: the colour of its Graphic
// (Image, RawImage, Text) and the tint of its MeshRenderer, whichever it carries. Left unset, it
// is the hub's backdrop panel `panelFakeCity`.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;

class ChangeHeightFog : public ComponentOf<ChangeHeightFog> {
 public:
  float maxHeight = 50;                // units above the ground
  Vector2 fogOrigin{70, 130};          // fog start and end distance at ground level
  Vector2 fogMinValue{0, 30};          // the closest the fog start and end may come
  Node* matBGFakeCity = nullptr;       // the backdrop whose colour fades
  Color colorOrigin = Color::White();  // the backdrop's colour at ground level

  void ResetValue();
  void FixedUpdate() override;
  void RemapReferences(const CloneMap& map) override { matBGFakeCity = map.Remap(matBGFakeCity); }

 private:
  void SetBackdropColor(Color color) const;
};

}  // namespace dashra
