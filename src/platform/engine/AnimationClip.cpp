#include "platform/engine/AnimationClip.hpp"

namespace dashra {

namespace {
template <class Key, class Value, class Mix>
Value Sample(const std::vector<Key>& keys, float t, Mix mix) {
  if (keys.empty()) return Value{};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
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

float AnimationClip::SampleFloat(const std::vector<FloatKey>& keys, float t) {
  return Sample<FloatKey, float>(keys, t, [](float a, float b, float f) { return a + (b - a) * f; });
}

}  // namespace dashra
