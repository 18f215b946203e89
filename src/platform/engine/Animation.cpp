#include "platform/engine/Animation.hpp"

#include <cmath>

#include "platform/engine/CanvasGroup.hpp"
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
  boneCache_[name] = bone;
  return bone;
}

void Animation::Sample() {
  if (!current_) return;
  const AnimationState& s = State(current_);
  float t = s.time;
  float len = current_->length;
  if (len > 0) {
    switch (s.wrapMode) {
      case WrapMode::loop:
        t = std::fmod(t, len);
        if (t < 0) t += len;
        break;
      case WrapMode::pingPong: {
        float cycle = std::fmod(t, 2 * len);
        t = cycle <= len ? cycle : 2 * len - cycle;
        break;
      }
      default:
        t = std::clamp(t, 0.0f, len);
    }
  }
  for (const BoneTrack& track : current_->tracks) {
    Node* bone = Bone(track.bone);
    if (!bone) continue;
    if (!track.rotations.empty()) bone->localRotation = AnimationClip::SampleRotation(track.rotations, t);
    if (!track.positions.empty()) bone->localPosition = AnimationClip::SamplePosition(track.positions, t);
    if (!track.scales.empty()) bone->localScale = AnimationClip::SamplePosition(track.scales, t);
    if (!track.alphas.empty())
      if (auto* group = bone->GetComponent<CanvasGroup>())
        group->alpha = AnimationClip::SampleFloat(track.alphas, t);
  }
}

void Animation::Advance(float deltaTime, float unscaledDeltaTime) {
  if (!playing_ || !current_) return;
  AnimationState& s = State(current_);
  s.time += (useRealTime ? unscaledDeltaTime : deltaTime) * s.speed;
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
