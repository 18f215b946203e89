#pragma once
// A number that counts up to its value on a label (the best score on the shop, hero and result
// screens): a tenth of the value per physics step, never past it, while the label flashes yellow
// and grows for five steps and comes back for five. It ends on the exact value, as it was.

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Text;

class EffectUpScore : public ComponentOf<EffectUpScore> {
 public:
  int timeEffect = 10;  // physics steps
  Color colorEffect{1, 0.86f, 0.2f, 1};
  int addSizeFont = 5;
  Text* label = nullptr;

  void StartEffect(long long score);
  void FixedUpdate() override;

 private:
  void Begin();
  bool started_ = false;
  Color colorStart_;
  int fontSizeStart_ = 0;
  long long target_ = 0;
  double shown_ = 0;
  int step_ = -1;  // -1: at rest
};

}  // namespace dashra
