/*
 * Enabling a view appends its raw pointer to one shared list; disabling or destroying it takes it
 * out.
 */
#include "platform/engine/ModelView.hpp"

#include <algorithm>

#include "platform/engine/Camera.hpp"

namespace dashra {

void ModelView::OnEnable() {
  // A repeated enable keeps the view's place and serial.
  if (std::find(shown_.begin(), shown_.end(), this) != shown_.end()) return;
  shown_.push_back(this);
  shownSerial_ = ++serials_;
}

void ModelView::OnDisable() {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), this), shown_.end());
}

void ModelView::OnDestroy() {
  // Does nothing if the view has already left the list.
  OnDisable();
}

void ModelView::RemapReferences(const CloneMap& map) {
  camera = map.Remap(camera);
}

}  // namespace dashra
