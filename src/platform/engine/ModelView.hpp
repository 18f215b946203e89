#pragma once
// A small picture of a 3D model in the UI (a tile's thumbnail): the desktop renderer draws the
// models under this node alone, seen from `camera` (a Camera on a direct child of this node, placed
// in this node's own space), with a clear background, once when the view is shown, into a texture
// of its own that the RawImage beside it shows until the view is no longer shown. The RawImage
// stays clear until a picture exists: without a renderer (headless) nothing is drawn and whatever
// lies under the widget stays in sight.
//
// The models are under a Canvas, so the scene's own 3D drawing never shows them.

#include <vector>

#include "platform/engine/Component.hpp"

namespace dashra {

class Camera;

class ModelView : public ComponentOf<ModelView> {
 public:
  Camera* camera = nullptr;
  int pixels = 112;  // the picture's width and height
  // Drawn again every frame while shown, into the same texture: a model that moves where the player
  // watches it (the login dialog's character), not a tile's still thumbnail.
  bool live = false;

  // The views shown now, in the order they were shown (what the renderer draws).
  static const std::vector<ModelView*>& Shown() { return shown_; }
  // Different each time a view is shown, so a view shown again (or a new one in a freed one's
  // place) is drawn again.
  unsigned long long ShownSerial() const { return shownSerial_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  static inline std::vector<ModelView*> shown_;
  static inline unsigned long long serials_ = 0;
  unsigned long long shownSerial_ = 0;
};

}  // namespace dashra
