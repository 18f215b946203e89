/*
 * Runs a count-up on a label from FixedUpdate, with step_ as its clock: StartEffect sets it to 0
 * and the last step returns it to -1.
 */
#include "screens/EffectUpScore.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/Text.hpp"

namespace dashra {

// The label's look is captured once, so a restart halfway does not take the tinted, enlarged state
// for the original.
void EffectUpScore::Begin() {
  if (started_ || !label) return;
  started_ = true;
  colorStart_ = label->color;
  fontSizeStart_ = label->fontSize;
}

void EffectUpScore::StartEffect(long long score) {
  Begin();
  if (!label) return;
  target_ = std::max(0LL, score);
  shown_ = 0;
  step_ = 0;
  label->text = "0";
}

void EffectUpScore::FixedUpdate() {
  if (step_ < 0 || !label) return;
  ++step_;
  const int half = timeEffect / 2;
  // With 1234 over 10 steps each adds 123.4, shown as 123, 246, 370.
  shown_ = std::min<double>(target_, shown_ + static_cast<double>(target_) / timeEffect);
  label->text = std::to_string(static_cast<long long>(shown_));
  const int towards = step_ <= half ? step_ : timeEffect - step_;  // 0..half..0
  label->color = Color::Lerp(colorStart_, colorEffect, static_cast<float>(towards) / half);
  label->fontSize = fontSizeStart_ + std::min(towards, addSizeFont);
  // The exact value is written at the end because the summed fractions may fall just short of it.
  if (step_ >= timeEffect) {
    label->text = std::to_string(target_);
    label->color = colorStart_;
    label->fontSize = fontSizeStart_;
    step_ = -1;
  }
}

}  // namespace dashra
