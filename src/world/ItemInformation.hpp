#pragma once
// On each pickup's root: its kind and how it shows itself on each reuse of its segment.

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Node.hpp"
#include "world/TypeItems.hpp"

namespace dashra {

class ItemInformation : public ComponentOf<ItemInformation> {
 public:
  TypeItems typeItem = TypeItems::coin;
  int percentShow = 100;        // chance (%) of showing on a reuse
  Node* objectOther = nullptr;  // substitute shown when it does not appear
  Node* pointFllow = nullptr;   // a gate's point that the camera follows
  Node* meshShow = nullptr;     // the spinning visual
  float speedRotate = 50.0f;    // degrees per second about the vertical axis
  bool heightItem = false;      // airborne: shown only while the hero flies
  std::string valueText;        // a challenge pickup's text
  int indexText = -1;           // its position in the challenge
  bool checkShowItems = false;  // visible parts hidden, waiting to be revealed
  bool startNow = false;        // live

  // Stops the pickup; its visual stands straight again.
  void ResetItem() {
    startNow = false;
    if (meshShow) meshShow->localRotation = Quaternion::Identity();
  }

  // Decides afresh, on each reuse of the segment (and for substitutes and airborne pickups),
  // whether the pickup shows itself.
  void CallStart();
  // Spin, hiding once passed, and the late reveal.
  void FixedUpdate() override;
  // Reveals a coin or an airborne pickup once it is close enough ahead.
  void UpdateShowItems();
  // Whether a coin magnet is pulling this pickup in.
  bool IsPulled() const;

  void RemapReferences(const CloneMap& map) override {
    objectOther = map.Remap(objectOther);
    pointFllow = map.Remap(pointFllow);
    meshShow = map.Remap(meshShow);
  }
};

}  // namespace dashra
