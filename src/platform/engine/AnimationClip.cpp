/*
 * Turns a playing time into bone poses. WrappedTime folds the time into the clip, and Apply then
 * samples each track's keys at that time and writes the results to the node that the caller's
 * lookup returns.
 */
#include "platform/engine/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

namespace {
template <class Key, class Value, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Mix mix) {
  if (keys.empty()) return Value{};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key at or after t, which needs ascending times. With keys at 0, 2 and 4, t =
  // 0.5 lies a quarter of the way from the first to the second. Two keys at the same time make a
  // jump.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      float f = span > 0 ? (t - a.time) / span : 1;
      return mix(a.value, b.value, f);
    }
  }
  return keys.back().value;
}
}  // namespace

Quaternion AnimationClip::SampleRotation(const std::vector<RotationKey>& keys, float t) {
  return Sample<RotationKey, Quaternion>(
      keys, t, [](Quaternion a, Quaternion b, float f) { return Quaternion::Slerp(a, b, f); });
}

Vector3 AnimationClip::SamplePosition(const std::vector<PositionKey>& keys, float t) {
  return Sample<PositionKey, Vector3>(keys, t,
                                      [](Vector3 a, Vector3 b, float f) { return Vector3::Lerp(a, b, f); });
}

float AnimationClip::WrappedTime(float t, WrapMode mode) const {
  // Also keeps fmod from dividing by zero.
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::loop:
      t = std::fmod(t, length);
      // fmod keeps the sign of t, as when a clip runs backwards: -0.25 in a clip of length 1
      // becomes 0.75.
      return t < 0 ? t + length : t;
    case WrapMode::pingPong: {
      float cycle = std::fmod(t, 2 * length);
      // The second half of the cycle runs back: with length 2, a time of 3 gives 4 - 3 = 1.
      return cycle <= length ? cycle : 2 * length - cycle;
    }
    default:
      return std::clamp(t, 0.0f, length);
  }
}

void AnimationClip::Apply(float t, const std::function<Node*(const std::string&)>& bone) const {
  for (const BoneTrack& track : tracks) {
    Node* node = bone(track.bone);
    // A model without this bone still plays the other tracks.
    if (!node) continue;
    // A channel without keys keeps the node's own value; sampling it would overwrite that with a
    // default.
    if (!track.rotations.empty()) node->localRotation = SampleRotation(track.rotations, t);
    if (!track.positions.empty()) node->localPosition = SamplePosition(track.positions, t);
    if (!track.scales.empty()) node->localScale = SamplePosition(track.scales, t);
    if (!track.alphas.empty())
      if (auto* group = node->GetComponent<CanvasGroup>()) group->alpha = SampleFloat(track.alphas, t);
  }
}

float AnimationClip::SampleFloat(const std::vector<FloatKey>& keys, float t) {
  return Sample<FloatKey, float>(keys, t, [](float a, float b, float f) { return a + (b - a) * f; });
}

}  // namespace dashra
