#pragma once
// A signal light on some obstacles: red, then green, then (when it has one) yellow, then red
// again, each colour held for a random time.

#include <optional>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class MeshRenderer;

class ChangeLightFence : public ComponentOf<ChangeLightFence> {
 public:
  Color lightRed{1, 0.15f, 0.1f, 1};
  Color lightGreen{0.2f, 1, 0.3f, 1};
  std::optional<Color> lightYellow;  // the optional third colour
  Vector2 timeChange{5.0f, 10.0f};   // seconds a colour is held, drawn uniformly
  bool lightRedNow = true;
  bool lightYellowNow = false;  // yellow was shown in this cycle
  MeshRenderer* renderer = nullptr;

  void Start() override;
  // One change of colour; schedules the next.
  void ChangeLight();

 private:
  void Paint(Color color);
  void ScheduleChange();
};

}  // namespace dashra
