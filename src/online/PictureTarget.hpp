#pragma once
// Marks a node that a picture download writes into, so that a download finishing after the node
// was destroyed (a board rebuilt meanwhile) finds it gone instead of writing into freed memory.

#include <memory>

#include "platform/engine/Component.hpp"

namespace dashra {

class PictureTarget : public ComponentOf<PictureTarget> {
 public:
  PictureTarget() = default;
  // A copied node (a row copied from the template row) is a target of its own.
  PictureTarget(const PictureTarget& other) : ComponentOf<PictureTarget>(other) {}

  // Expires when the node or this component is destroyed.
  std::weak_ptr<const bool> Alive() const { return alive_; }
  void OnDestroy() override { alive_.reset(); }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace dashra
