#include "world/ShadowFixed.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

// Rides on the shadow copy. Whichever of the two goes first clears the other's pointer to it, so
// neither is left pointing at freed memory whatever the order of destruction.
class ShadowFixed::ShadowLink : public ComponentOf<ShadowFixed::ShadowLink> {
 public:
  ShadowLink() = default;
  explicit ShadowLink(ShadowFixed* owner) : owner_(owner) {}
  // A copy of a shadow belongs to no character.
  ShadowLink(const ShadowLink& other) : ComponentOf<ShadowLink>(other) {}
  ~ShadowLink() override { Release(); }
  void OnDestroy() override { Release(); }
  void Forget() { owner_ = nullptr; }

 private:
  void Release() {
    if (!owner_) return;
    owner_->shadowShow = nullptr;
    owner_->link_ = nullptr;
    owner_ = nullptr;
  }
  ShadowFixed* owner_ = nullptr;
};

ShadowFixed::ShadowFixed(const ShadowFixed& other)
    : ComponentOf<ShadowFixed>(other),
      fakeShadow(other.fakeShadow),
      pointRaycast(other.pointRaycast),
      colliderAllow(other.colliderAllow) {}

ShadowFixed::~ShadowFixed() {
  Unlink();
}

void ShadowFixed::RemapReferences(const CloneMap& map) {
  fakeShadow = map.Remap(fakeShadow);
  pointRaycast = map.Remap(pointRaycast);
}

void ShadowFixed::Unlink() {
  if (link_) link_->Forget();
  link_ = nullptr;
}

void ShadowFixed::RemoveShadow() {
  if (!shadowShow) return;
  Destroy(shadowShow);
  shadowShow = nullptr;
  Unlink();
}

void ShadowFixed::SetActiveShadow(bool value) {
  if (shadowShow) shadowShow->SetActive(value);
}

void ShadowFixed::LateUpdate() {
  // Runs after the characters and the track have moved this frame.
  Node* inRun = Modules::containMainGame;
  Node* results = Modules::containHighScore;
  const bool inRunShown = inRun && inRun->ActiveInHierarchy();
  const bool resultsShown = results && results->ActiveInHierarchy();
  if (!inRunShown && !resultsShown) return;

  if (Modules::statusGame == StatusGame::bonusEffect) {
    SetActiveShadow(false);
    return;
  }
  if (!pointRaycast) return;

  auto ground =
      GetScene().Physics().Raycast(pointRaycast->Position(), Vector3::Down(), kProbeDistance, colliderAllow);
  if (!ground) {
    SetActiveShadow(false);
    return;
  }
  hit = *ground;

  if (!shadowShow) {
    if (!fakeShadow) return;
    Node* parent = resultsShown ? results : inRun;
    shadowShow = GetScene().Instantiate(*fakeShadow, parent, hit.point);
    shadowShow->SetRotation(Quaternion::Identity());
    shadowShow->SetActive(true);  // a template kept hidden inside a character still gives a shown copy
    link_ = shadowShow->AddComponent<ShadowLink>(this);
  } else if (!shadowShow->ActiveSelf()) {
    shadowShow->SetActive(true);
  }
  shadowShow->SetPosition(hit.point + Vector3{0, kLift, 0});
}

}  // namespace dashra
