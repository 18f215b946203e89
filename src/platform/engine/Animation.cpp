/*
 * Poses a node's bones from the current clip. Play selects a clip, Advance moves the time in that
 * clip's state, and Sample turns the time into a pose through cached bone lookups. The component
 * is registered with the scene for advancing while it is enabled.
 */
#include "platform/engine/Animation.hpp"

#include "platform/engine/Node.hpp"

namespace dashra {

AnimationState& Animation::State(const ClipPtr& clip) {
  auto it = states_.find(clip.get());
  if (it == states_.end()) it = states_.emplace(clip.get(), AnimationState{1, 0, clip->wrapMode}).first;
  return it->second;
}

ClipPtr Animation::FindClip(const std::string& clipName) const {
  for (auto& c : clips)
    if (c && c->name == clipName) return c;
  return nullptr;
}

void Animation::Play(const ClipPtr& clip) {
  if (!clip) return;
  bool known = false;
  for (auto& c : clips) known = known || c == clip;
  if (!known) clips.push_back(clip);
  State(clip);
  current_ = clip;
  playing_ = true;
  // The state's time is not rewound. A clip that ran out under WrapMode::once starts again at its
  // end, so callers set the time to 0 through State to replay it.
  Sample();
}

void Animation::Play(const std::string& clipName) {
  Play(FindClip(clipName));
}

void Animation::Stop() {
  playing_ = false;
}

Node* Animation::Bone(const std::string& name) {
  if (name.empty()) return &GetNode();
  auto it = boneCache_.find(name);
  if (it != boneCache_.end()) return it->second;
  Node* bone = GetNode().Find(name);
  // A miss is cached as null too, so a bone added later stays unknown until the cache is cleared.
  boneCache_[name] = bone;
  return bone;
}

void Animation::Sample() {
  if (!current_) return;
  const AnimationState& s = State(current_);
  current_->Apply(current_->WrappedTime(s.time, s.wrapMode), [this](const std::string& name) { return Bone(name); });
}

void Animation::Advance(float deltaTime, float unscaledDeltaTime) {
  if (!playing_ || !current_) return;
  AnimationState& s = State(current_);
  s.time += (useRealTime ? unscaledDeltaTime : deltaTime) * s.speed;
  // Only once ends playback; clampForever holds the same last pose but still counts as playing.
  // With length 1, a step from 0.95 to 1.05 is set back to 1 before the final pose.
  if (s.wrapMode == WrapMode::once && s.time >= current_->length) {
    s.time = current_->length;
    Sample();
    playing_ = false;
    return;
  }
  Sample();
}

void Animation::OnEnable() {
  GetScene().RegisterAdvanced(this);
}
void Animation::OnDisable() {
  GetScene().UnregisterAdvanced(this);
}
void Animation::OnDestroy() {
  GetScene().UnregisterAdvanced(this);
}

}  // namespace dashra
