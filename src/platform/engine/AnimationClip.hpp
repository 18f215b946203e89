#pragma once
// A keyframed clip: per bone (a descendant node found by name), local rotation and position keys.
// Keys are sampled linearly (rotations spherically). Clips are shared, immutable data.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.hpp"

namespace dashra {

class Node;

enum class WrapMode { once, loop, pingPong, clampForever };

struct RotationKey {
  float time;
  Quaternion value;
};
struct PositionKey {
  float time;
  Vector3 value;
};

struct FloatKey {
  float time;
  float value;
};

struct BoneTrack {
  std::string bone;  // "" animates the node that plays the clip
  std::vector<RotationKey> rotations;
  std::vector<PositionKey> positions;
  std::vector<PositionKey> scales;
  std::vector<FloatKey> alphas;  // opacity of a CanvasGroup on the bone (UI fades)
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds at speed 1
  WrapMode wrapMode = WrapMode::once;
  std::vector<BoneTrack> tracks;

  // Time within the clip for a playing time under a wrap mode.
  float WrappedTime(float time, WrapMode mode) const;
  // Poses the bones at a time within [0, length]; `bone` finds a track's node ("" is the root).
  void Apply(float t, const std::function<Node*(const std::string&)>& bone) const;

  // Samples a track at a time within [0, length].
  static Quaternion SampleRotation(const std::vector<RotationKey>& keys, float t);
  static Vector3 SamplePosition(const std::vector<PositionKey>& keys, float t);
  static float SampleFloat(const std::vector<FloatKey>& keys, float t);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace dashra
