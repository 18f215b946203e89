#pragma once
// Plays one clip at a time on a node's bones. Each clip has a state (speed, time, wrap mode) that
// callers set before or after Play, as the hero's animation rules do. Advanced in frame step 5
// with scaled time; a clip played once stops at its end (IsPlaying becomes false) and holds the
// last pose.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/AnimationClip.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

class Node;

struct AnimationState {
  float speed = 1;
  float time = 0;
  WrapMode wrapMode = WrapMode::once;
};

class Animation : public ComponentOf<Animation>, public FrameAdvanced {
 public:
  std::vector<ClipPtr> clips;  // the clips this player knows (optional; Play adds unknown ones)
  bool useRealTime = false;    // advance with unscaled time (runs while the game is paused)

  // The state of a clip (created with the clip's own wrap mode on first use).
  AnimationState& State(const ClipPtr& clip);
  // Plays the clip, stopping the others. Keeps the clip state's speed, time and wrap mode.
  void Play(const ClipPtr& clip);
  void Play(const std::string& clipName);
  void Stop();
  bool IsPlaying() const { return current_ != nullptr && playing_; }
  bool IsPlaying(const ClipPtr& clip) const { return playing_ && current_ == clip; }
  const ClipPtr& Current() const { return current_; }
  ClipPtr FindClip(const std::string& clipName) const;
  // Applies the current pose at once (used after Play for a first frame without waiting).
  void Sample();

  void Advance(float deltaTime, float unscaledDeltaTime) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap&) override { boneCache_.clear(); }

 private:
  Node* Bone(const std::string& name);
  std::unordered_map<const AnimationClip*, AnimationState> states_;
  std::unordered_map<std::string, Node*> boneCache_;
  ClipPtr current_;
  bool playing_ = false;
};

}  // namespace dashra
