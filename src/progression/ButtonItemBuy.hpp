#pragma once
// An in-run button that uses a stocked item: "headStart" starts the hoverbike, "scoreBooster" raises
// the run's multiplier by one. The buttons stand in a column; each rests on the one below it (or on
// the column's foot) and falls into the place of one that goes, like a small 2D body under gravity.
// A press pushes the other buttons down.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Button;

class ButtonItemBuy : public ComponentOf<ButtonItemBuy> {
 public:
  static constexpr float spacing = 120;   // reference pixels between two stacked buttons
  static constexpr float gravity = 4000;  // reference pixels per second squared
  static constexpr float mass = 5;        // a push of 7000 sends a button down at 1400 per second

  std::string codeItem;  // "headStart" or "scoreBooster"
  Vector2 velocity;      // reference pixels per second

  // Analytics: a screen by name ("Complete Tutorial"). Unset does nothing.
  static inline std::function<void(const std::string&)> onReportScreen;

  void ClickButton();
  // Pushes every other in-run button of another item down with (1, -7000).
  void AddForeDown();
  void AddForce(Vector2 impulse) { velocity = velocity + impulse * (1 / mass); }
  // The guide panel goes; the run's missions and challenge panels show.
  void RemoveGuide();
  static void HideGuide();

  void Awake() override;
  void Update() override;

 private:
  float RestHeight() const;
  void SetNumber(int value);
  Button* button_ = nullptr;
  bool wasPressed_ = false;
};

}  // namespace dashra
