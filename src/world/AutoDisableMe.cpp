/*
 * Polls one graphic on each fixed step and switches its own node off once that graphic has a
 * picture.
 */
#include "world/AutoDisableMe.hpp"

#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"

namespace dashra {

void AutoDisableMe::RemapReferences(const CloneMap& map) {
  imageCheck = map.Remap(imageCheck);
  imageCheckNode = map.Remap(imageCheckNode);
}

// An imageCheck that is already set wins; otherwise an Image on the node is preferred to a
// RawImage.
void AutoDisableMe::Awake() {
  if (imageCheck || !imageCheckNode) return;
  if (auto* image = imageCheckNode->GetComponent<Image>())
    imageCheck = image;
  else if (auto* raw = imageCheckNode->GetComponent<RawImage>())
    imageCheck = raw;
}

// With no graphic to watch, both casts give null and the node stays on.
void AutoDisableMe::FixedUpdate() {
  bool shows = false;
  if (const auto* image = dynamic_cast<const Image*>(imageCheck)) shows = !image->sprite.empty();
  if (const auto* raw = dynamic_cast<const RawImage*>(imageCheck)) shows = raw->texture != nullptr;
  if (shows) GetNode().SetActive(false);
}

}  // namespace dashra
