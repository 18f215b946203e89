#pragma once
// A one-off effect object: plays its sound when it starts and removes itself once its particle
// effect (on the same node) has run, plus `timeMore` seconds. A negative `timeMore` keeps it.

#include <vector>

#include "core/Modules.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class DestroyParticle : public ComponentOf<DestroyParticle> {
 public:
  ClipRef sound;                   // played at the start; none: silent
  std::vector<ClipRef> listSound;  // when not empty, `sound` is drawn from it
  float timeMore = 0;              // seconds after the effect's duration

  void Start() override;
};

}  // namespace dashra
