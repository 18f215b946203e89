#pragma once
// The progress panel of one active timed power-up in the in-run interface (a copy of
// Modules::panelShowEatItemsLeft or ...Right under Modules::containMesItems). Its bar drains over
// the power-up's duration, counted in fixed steps; when it runs out the panel closes and, unless
// told otherwise, ends its power-up. Panels stack in two columns: even slots on the left, odd slots
// on the right, row = slot / 2; a panel whose column empties below it drops one row.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "world/TypeItems.hpp"

namespace dashra {

class Image;

class PanelShowUseItem : public ComponentOf<PanelShowUseItem> {
 public:
  static constexpr float rowHeight = 60;  // reference pixels between two rows
  static constexpr Vector3 leftColumn{-490, 0, 0}, rightColumn{250, 0, 0};
  static constexpr float dropSpeed = 900;  // reference pixels per second while falling onto the stack

  int numberSlot = 0;
  TypeItems codeItemNow = TypeItems::hoverboard;
  Vector2 timeUseItem{10, 12};      // duration range, seconds
  int totalTime = 0;                // duration, fixed steps
  int runTimeCool = 0;              // fixed steps elapsed
  Image* imgProgressBar = nullptr;  // the child "RunTime", filled from 1 down to 0
  bool handleContent = true;        // ending the panel also ends its power-up

  // Where a slot's panel rests inside the container.
  static Vector3 SlotPosition(int slot);

  // A new duration drawn from newTime (whole seconds), counted from now. A panel that was closing
  // is kept: the power-up was collected again.
  void ResetTime(Vector2 newTime);
  // Closes the panel at its next step; h says whether that ends the power-up.
  void RemovePanel(bool handleContentInput);
  // Close animation, removal 0.3 s later.
  void SetClosePanel();
  // Ends the power-up (with handleContent), lets the panels above it in its column drop one row, and
  // removes the panel.
  void DestroyPanel();
  // The downward push that makes the panel fall onto the stack (to its slot's place).
  void AddForceDown();
  bool Closing() const { return closing_; }
  bool Gone() const { return gone_; }

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override { imgProgressBar = map.Remap(imgProgressBar); }

 private:
  void ShowBar(float amount);
  bool closing_ = false;  // the close animation runs; DestroyPanel is due
  bool gone_ = false;     // destroyed (the node goes at the end of the frame)
  bool falling_ = false;
};

}  // namespace dashra
